// Pending writes in request order; main thread only, like the frame that flushes them.
#include "engine/platform/deferred_write.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine::deferred_write {
namespace {

using Write = std::pair<std::string, std::function<bool()>>;
std::vector<Write> writes;

// The entry under key in list, or list.end().
std::vector<Write>::iterator find(std::vector<Write>& list, const std::string& key) {
  return std::find_if(list.begin(), list.end(), [&](const Write& w) { return w.first == key; });
}

}  // namespace

void request(const std::string& key, std::function<void()> write) {
  requestUntilDone(key, [write = std::move(write)] {
    write();
    return true;
  });
}

void requestUntilDone(const std::string& key, std::function<bool()> write) {
  auto it = find(writes, key);
  if (it != writes.end()) {
    it->second = std::move(write);
  } else {
    writes.emplace_back(key, std::move(write));
  }
}

void flush() {
  // A write may ask for another; that one runs in this flush too. One that fails waits for the
  // next flush, unless a newer one under its key ran after it.
  std::vector<Write> failed;
  while (!writes.empty()) {
    auto batch = std::exchange(writes, {});
    for (auto& [key, write] : batch) {
      bool done = write();
      auto old = find(failed, key);
      if (old != failed.end()) failed.erase(old);
      if (!done) failed.emplace_back(key, std::move(write));
    }
  }
  writes = std::move(failed);
}

bool pending(const std::string& key) { return find(writes, key) != writes.end(); }

}  // namespace engine::deferred_write
