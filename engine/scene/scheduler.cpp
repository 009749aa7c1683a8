// Scheduler. Entries removed while callbacks run are only marked dead and swept afterwards.
#include "engine/scene/scheduler.h"

#include <algorithm>
#include <limits>

#include "engine/action/action.h"
#include "engine/scene/node.h"

namespace engine {

// Runs node updates and then due timers on each update call. While updating_ is set, removal only
// clears alive, so the indexes and Timer pointers of the running loops stay valid, and sweep drops
// the dead entries at the end; outside an update, removal sweeps at once. Timers are owned here
// and deleted by sweep. Scheduling a key again retires the old timer and starts the wait from
// zero.
void Scheduler::schedule(Node* target, const std::string& key, Callback fn, float interval, int repeat,
                         float delay, bool paused) {
  unschedule(target, key);
  timers_.push_back(new Timer{target, key, std::move(fn), std::max(interval, 0.f), std::max(delay, 0.f),
                              repeat, 0, false, paused, true});
}

void Scheduler::unschedule(Node* target, const std::string& key) {
  for (Timer* t : timers_)
    if (t->alive && t->target == target && t->key == key) t->alive = false;
  if (!updating_) sweep();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [&](Timer* t) { return t->alive && t->target == target && t->key == key; });
}

// A second call for the same node changes nothing, not even its paused flag.
void Scheduler::scheduleUpdate(Node* target, bool paused) {
  for (auto& u : updaters_)
    if (u.alive && u.target == target) return;
  updaters_.push_back({target, paused});
}

void Scheduler::unscheduleUpdate(Node* target) {
  for (auto& u : updaters_)
    if (u.target == target) u.alive = false;
  if (!updating_) sweep();
}

// Timers are only marked here; unscheduleUpdate sweeps both lists.
void Scheduler::unscheduleAll(Node* target) {
  for (Timer* t : timers_)
    if (t->target == target) t->alive = false;
  unscheduleUpdate(target);
}

void Scheduler::pauseTarget(Node* target) {
  for (Timer* t : timers_)
    if (t->target == target) t->paused = true;
  for (auto& u : updaters_)
    if (u.target == target) u.paused = true;
}

void Scheduler::resumeTarget(Node* target) {
  for (Timer* t : timers_)
    if (t->target == target) t->paused = false;
  for (auto& u : updaters_)
    if (u.target == target) u.paused = false;
}

// A delay replaces the first interval: interval 2 fires at 2, 4, 6, and with delay 1 at 1, 3, 5.
float Scheduler::dueAfter(const Timer& t) {
  // Every-frame timers fire each frame with the frame's time.
  if (t.interval == 0 && t.started) return 0;
  return t.started ? t.interval : t.delay + (t.interval > 0 && t.delay == 0 ? t.interval : 0);
}

bool Scheduler::runTimer(Timer& t, float dt) {
  t.elapsed += dt;
  if (t.elapsed + FiniteTimeAction::kTimeSlack < dueAfter(t)) return true;
  float passed = t.elapsed;
  // The overshoot is reported but not carried over: interval 1 with frames of 0.6 fires at 1.2,
  // passes 1.2, and waits from zero again.
  t.elapsed = 0;
  t.started = true;
  t.fn(passed);
  // A repeat of 2 gives three calls: it drops to 1, then to 0, and the third call ends the timer.
  if (t.repeat == 0) return false;
  if (t.repeat > 0) --t.repeat;
  return true;
}

void Scheduler::update(float dt) {
  updating_ = true;
  size_t n = updaters_.size();
  for (size_t i = 0; i < n; ++i) {
    // Copied, because the node's update may schedule another node and reallocate updaters_.
    Updater u = updaters_[i];
    if (u.alive && !u.paused) u.target->update(dt);
  }
  // Counted after the node updates, so a timer they schedule is looked at in this pass, while one
  // scheduled by a timer callback waits for the next update.
  n = timers_.size();
  for (size_t i = 0; i < n; ++i) {
    Timer* t = timers_[i];
    if (t->alive && !t->paused && !runTimer(*t, dt)) t->alive = false;
  }
  updating_ = false;
  sweep();
}

void Scheduler::sweep() {
  std::erase_if(updaters_, [](const Updater& u) { return !u.alive; });
  std::erase_if(timers_, [](Timer* t) {
    if (t->alive) return false;
    delete t;
    return true;
  });
}

// The wait is clamped at 0, since passTime can push elapsed beyond the due time.
float Scheduler::timeUntilDue() const {
  for (const Updater& u : updaters_)
    if (u.alive && !u.paused) return 0;
  float soonest = std::numeric_limits<float>::infinity();
  for (const Timer* t : timers_)
    if (t->alive && !t->paused) soonest = std::min(soonest, std::max(0.f, dueAfter(*t) - t->elapsed));
  return soonest;
}

// However many intervals the span covers, the next update calls a timer once, with the whole
// elapsed time.
void Scheduler::passTime(float seconds) {
  if (seconds <= 0) return;
  for (Timer* t : timers_)
    if (t->alive && !t->paused) t->elapsed += seconds;
}

}  // namespace engine
