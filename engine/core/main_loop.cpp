// The desktop's frame pacing. Vertical sync may be granted and still not wait (a virtual X server),
// so the loop also watches its own rate and paces itself once it runs well past the display's.
#include "engine/core/main_loop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "engine/platform/view.h"
#include "engine/platform/window.h"

namespace engine::main_loop {
namespace {

using Clock = std::chrono::steady_clock;

// While hidden the game still advances, ten times a second, so timers and services keep going.
constexpr int kHiddenWaitMs = 100;

class Pacer {
 public:
  void start() {
    paced_ = !window::hasVsync();
    next_ = windowStart_ = Clock::now();
    period_ = periodNow();
  }
  // Called after each drawn frame: sleeps until the next refresh when pacing.
  void afterFrame() {
    Clock::time_point now = Clock::now();
    ++frames_;
    if (now - windowStart_ >= std::chrono::seconds(1)) {
      // A swap that really waits cannot run a quarter faster than the display.
      if (frames_ > window::refreshRate() * 5 / 4) paced_ = true;
      period_ = periodNow();
      frames_ = 0;
      windowStart_ = now;
    }
    if (!paced_) return;
    next_ += period_;
    if (next_ < now - period_) next_ = now;  // fell behind (a long frame): start afresh
    std::this_thread::sleep_until(next_);
  }
  void afterHidden() { next_ = windowStart_ = Clock::now(), frames_ = 0; }

 private:
  static Clock::duration periodNow() {
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / window::refreshRate()));
  }
  bool paced_ = false;
  int frames_ = 0;
  Clock::duration period_{};
  Clock::time_point next_, windowStart_;
};

Clock::time_point last;
bool started = false;

}  // namespace

bool frame() {
  if (!window::pollEvents() || window::quitAsked()) return false;
  Clock::time_point now = Clock::now();
  if (!started) last = now, started = true;
  float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
  last = now;
  bool visible = window::isVisible();
  Engine& engine = Engine::get();
  engine.step(dt, visible);
  if (View* view = engine.getView(); view && visible) view->swapBuffers();
  return true;
}

void run() {
  Pacer pacer;
  pacer.start();
  for (;;) {
    if (!window::isVisible()) {
      if (!window::waitEvents(kHiddenWaitMs)) return;
      if (!frame()) return;
      pacer.afterHidden();
      continue;
    }
    if (!frame()) return;
    pacer.afterFrame();
  }
}

}  // namespace engine::main_loop
