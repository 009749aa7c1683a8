// The save listener. Guarded because services may write from their own threads.
#include "engine/platform/saved.h"

#include <mutex>

namespace engine::saved {
namespace {

std::mutex mutex;
std::function<void()> current;

}  // namespace

void setListener(std::function<void()> listener) {
  std::lock_guard lock(mutex);
  current = std::move(listener);
}

void changed() {
  std::function<void()> listener;
  {
    std::lock_guard lock(mutex);
    listener = current;
  }
  if (listener) listener();
}

}  // namespace engine::saved
