// Creates the renderer for the current GL context.
#pragma once

#include "engine/render/renderer.h"

namespace engine {

struct GLRendererOptions {
  // False: frames are neither queued nor sent to GL as they pass; a screenshot queues the
  // current frame and draws that. Headless runs step frames without ever presenting them, and a
  // software rasteriser would otherwise keep every frame's work queued, so memory and time grew
  // with game time.
  bool submitEachFrame = true;
  // False where no buffer swap paces the frames (headless): each frame then waits for the one
  // before it to finish, so at most one frame's work is ever queued in GL.
  bool presents = true;
};

// A renderer drawing with OpenGL ES 2 into the current context.
Renderer* createGLRenderer(const GLRendererOptions& options = {});

}  // namespace engine
