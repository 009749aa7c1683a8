// Placeholder until the GL renderer lands: draws nothing.
#include "engine/render/gl_renderer.h"

namespace engine {

Renderer* createGLRenderer() { return new Renderer(); }

}  // namespace engine
