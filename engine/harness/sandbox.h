// Named test scenes that `--sandbox NAME` shows instead of the game's first scene; tests,
// screenshots and benchmarks build their scenes from the same place.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scene;

namespace sandbox {

using Factory = std::function<Scene*()>;

// Adds a named scene.
void add(const std::string& name, Factory factory);
// A new scene of that name, or nullptr when there is none.
Scene* create(const std::string& name);
// The names, in the order they were added.
std::vector<std::string> names();

}  // namespace sandbox
}  // namespace engine
