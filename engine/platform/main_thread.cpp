// Main-thread dispatch queue: a mutex-protected vector swapped out whole at each drain, so posted
// functions run without the lock held and may post again.
#include "engine/platform/main_thread.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/base/log.h"

namespace engine::main_thread {
namespace {

std::mutex mutex;
std::vector<std::function<void()>> queue;
std::atomic<void (*)()> wakeUp{nullptr};

void run(const std::function<void()>& fn) {
  // One throwing callback must not drop the ones queued after it.
  try {
    fn();
  } catch (const std::exception& e) {
    log("main_thread: posted function threw: %s", e.what());
  } catch (...) {
    log("main_thread: posted function threw");
  }
}

}  // namespace

void post(std::function<void()> fn) {
  if (!fn) return;
  {
    std::lock_guard lock(mutex);
    queue.push_back(std::move(fn));
  }
  if (auto wake = wakeUp.load()) wake();
}

void setWakeUp(void (*wake)()) { wakeUp = wake; }

void drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex);
    batch.swap(queue);
  }
  for (const auto& fn : batch) run(fn);
}

size_t pending() {
  std::lock_guard lock(mutex);
  return queue.size();
}

}  // namespace engine::main_thread
