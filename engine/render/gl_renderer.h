// Creates the renderer for the current GL context.
#pragma once

#include "engine/render/renderer.h"

namespace engine {

// A renderer drawing with OpenGL ES 2 into the current context.
Renderer* createGLRenderer();

}  // namespace engine
