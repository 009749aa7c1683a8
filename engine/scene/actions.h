// Every action of the engine in one include, for code that builds animations.
#pragma once

#include "engine/scene/actions_compound.h"
#include "engine/scene/actions_ease.h"
#include "engine/scene/actions_instant.h"
#include "engine/scene/actions_interval.h"
#include "engine/scene/actions_look.h"
#include "engine/scene/easing.h"
