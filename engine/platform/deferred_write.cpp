// Pending writes in request order; main thread only, like the frame that flushes them.
#include "engine/platform/deferred_write.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine::deferred_write {
namespace {

std::vector<std::pair<std::string, std::function<void()>>> writes;

}  // namespace

void request(const std::string& key, std::function<void()> write) {
  auto it = std::find_if(writes.begin(), writes.end(), [&](const auto& w) { return w.first == key; });
  if (it != writes.end()) {
    it->second = std::move(write);
  } else {
    writes.emplace_back(key, std::move(write));
  }
}

void flush() {
  // A write may ask for another; that one runs in this flush too.
  while (!writes.empty()) {
    auto batch = std::exchange(writes, {});
    for (auto& [key, write] : batch) write();
  }
}

bool pending(const std::string& key) {
  return std::any_of(writes.begin(), writes.end(), [&](const auto& w) { return w.first == key; });
}

}  // namespace engine::deferred_write
