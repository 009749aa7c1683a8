// The sandbox scene registry.
#include "engine/harness/sandbox.h"

#include <utility>

namespace engine::sandbox {
namespace {

// Keeps scene factories in a function-local static, built on first use, so add also works when
// called during static initialisation elsewhere.
std::vector<std::pair<std::string, Factory>>& registry() {
  static std::vector<std::pair<std::string, Factory>> scenes;
  return scenes;
}

}  // namespace

void add(const std::string& name, Factory factory) { registry().emplace_back(name, std::move(factory)); }

// Searches in order of adding, so the first of two equal names wins.
Scene* create(const std::string& name) {
  for (auto& [n, f] : registry())
    if (n == name) return f();
  return nullptr;
}

std::vector<std::string> names() {
  std::vector<std::string> out;
  for (auto& entry : registry()) out.push_back(entry.first);
  return out;
}

}  // namespace engine::sandbox
