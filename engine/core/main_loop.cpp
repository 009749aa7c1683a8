// The interactive frame loop. A frame is stepped only while the engine has work and drawn only
// while the picture changed (Engine::timeUntilWork, engine/base/redraw.h); in between the desktop
// sleeps on the event queue until input, posted work or the next timer, and a browser's main loop
// pauses until the same. Vertical sync may be granted and still not wait (a virtual X server),
// so the loop also watches its own rate and paces itself once it runs well past the display's.
#include "engine/core/main_loop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/engine.h"
#include "engine/platform/main_thread.h"
#include "engine/platform/platform.h"
#include "engine/platform/view.h"
#include "engine/platform/window.h"

namespace engine::main_loop {
namespace {

using Clock = std::chrono::steady_clock;

// While hidden the game still advances, ten times a second, so timers and services keep going.
constexpr int kHiddenWaitMs = 100;
// The longest sleep with nothing scheduled; input and posted work end it sooner.
constexpr int kLongestSleepMs = 1000;
// The longest frame time handed to actions: a long stall does not make animations jump.
constexpr float kLongestFrame = 0.1f;

class Pacer {
 public:
  void start() {
    paced_ = !window::hasVsync();
    next_ = windowStart_ = Clock::now();
    period_ = periodNow();
  }
  // Called after each stepped frame: sleeps until the next refresh unless a swap that really
  // waits for the display did it already.
  void afterFrame(bool drawn) {
    Clock::time_point now = Clock::now();
    ++frames_;
    if (now - windowStart_ >= std::chrono::seconds(1)) {
      // A swap that really waits cannot run a quarter faster than the display.
      if (frames_ > window::refreshRate() * 5 / 4) paced_ = true;
      period_ = periodNow();
      frames_ = 0;
      windowStart_ = now;
    }
    if (drawn && !paced_) return;
    next_ += period_;
    if (next_ < now - period_) next_ = now;  // fell behind (a long frame): start afresh
    std::this_thread::sleep_until(next_);
  }
  // After a sleep (hidden or idle) the next frame starts a fresh count.
  void afterSleep() { next_ = windowStart_ = Clock::now(), frames_ = 0; }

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
bool idle = false;  // the last frame left the engine with nothing to do until a timer or input
bool lastDrawn = false;

float secondsSince(Clock::time_point t) { return std::chrono::duration<float>(Clock::now() - t).count(); }

// Milliseconds an idle loop may sleep before its next timer falls due, rounded up so that it does
// not wake just before and spin.
int sleepMs() {
  float left = Engine::get().timeUntilWork() - secondsSince(last);
  if (!std::isfinite(left)) return kLongestSleepMs;
  return std::clamp(static_cast<int>(std::ceil(left * 1000)), 1, kLongestSleepMs);
}

}  // namespace

bool frame() {
  if (!window::pollEvents() || window::quitAsked()) return false;
  Clock::time_point now = Clock::now();
  if (!started) {
    last = now, started = true;
    main_thread::setWakeUp(window::wake);
  }
  Engine& engine = Engine::get();
  float elapsed = std::chrono::duration<float>(now - last).count();
  if (idle && engine.timeUntilWork() > elapsed) {  // nothing due yet: no frame at all
    platform::pauseFrames(engine.timeUntilWork() - elapsed);
    return true;
  }
  float dt = std::min(elapsed, kLongestFrame);
  if (idle) {
    // Nothing moved while the loop slept: the timers get the whole span, and whatever starts
    // moving now starts with one display frame, as it would have on a running loop.
    dt = std::min(elapsed, 1.f / static_cast<float>(window::refreshRate()));
    engine.passTime(elapsed - dt);
  }
  last = now;
  bool visible = window::isVisible();
  lastDrawn = engine.step(dt, visible);
  if (View* view = engine.getView(); view && lastDrawn) view->swapBuffers();
  idle = engine.timeUntilWork() > 0;
  if (idle) platform::pauseFrames(engine.timeUntilWork());
  return true;
}

void run() {
  Pacer pacer;
  pacer.start();
  for (;;) {
    if (!window::isVisible()) {
      if (!window::waitEvents(kHiddenWaitMs)) return;
      if (!frame()) return;
      pacer.afterSleep();
      continue;
    }
    lastDrawn = false;
    if (!frame()) return;
    // A drawn frame is always paced, so input faster than the display never draws faster than it.
    if (!idle || lastDrawn) pacer.afterFrame(lastDrawn);
    if (!idle) continue;
    if (!window::waitEvents(sleepMs())) return;
    pacer.afterSleep();
  }
}

}  // namespace engine::main_loop
