// Mode rule and the reporting threads of the stand-ins.
#include "services/reporting.h"

#include <atomic>
#include <thread>

#include "engine/core/engine.h"
#include "engine/platform/platform.h"
#include "engine/platform/window.h"

namespace services {
namespace {

// 0: no override, else 1 + the Mode value; atomic because reports read it from their threads.
std::atomic<int> overridden{0};

}  // namespace

Mode mode() {
  int o = overridden.load();
  if (o) return static_cast<Mode>(o - 1);
  bool window = engine::Engine::get().getView() && !engine::window::options().headless;
  return window ? Mode::automatic : Mode::scripted;
}

void overrideMode(std::optional<Mode> m) { overridden = m ? static_cast<int>(*m) + 1 : 0; }

void reportNow(std::function<void()> fn) {
  // Without threads (a browser page that is not cross-origin isolated) the report runs in place;
  // what it posts is queued all the same.
  if (!engine::platform::hasThreads()) {
    fn();
    return;
  }
  std::thread(std::move(fn)).join();
}

void reportLater(double seconds, std::function<void()> fn) {
  engine::platform::runLater(seconds, std::move(fn));
}

}  // namespace services
