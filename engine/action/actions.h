// Every action of the engine in one include, for code that builds animations.
#pragma once

#include "engine/action/actions_compound.h"
#include "engine/action/actions_ease.h"
#include "engine/action/actions_instant.h"
#include "engine/action/actions_interval.h"
#include "engine/action/actions_look.h"
#include "engine/action/easing.h"
