// The scene-graph dump of the harness: the view and every node of the running scene as JSON.
#pragma once

#include <string>

namespace engine::harness {

// The dump as pretty-printed JSON text.
std::string dumpScene();

}  // namespace engine::harness
