// Time keeping shared by interval and instant actions.
#include "engine/action/action.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kSlack = FiniteTimeAction::kTimeSlack;

}  // namespace

bool ActionInterval::initWithDuration(float duration) {
  duration_ = std::max(duration, 0.f);
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  first_ = true;
}

void ActionInterval::step(float dt) {
  if (first_) {
    first_ = false;
    elapsed_ = 0;
  }
  elapsed_ += dt;
  float t = duration_ <= kSlack ? 1.f : std::clamp(elapsed_ / duration_, 0.f, 1.f);
  // Same test as isDone, so the step that finishes the action has handed update exactly 1.
  if (elapsed_ >= duration_ - kSlack) t = 1.f;
  update(t);
}

// first_ keeps a zero-length action from counting as done before its one step has run.
bool ActionInterval::isDone() const { return !first_ && elapsed_ >= duration_ - kSlack; }

void ActionInstant::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(float) { update(1); }

void ActionInstant::update(float) {
  // A Spawn calls this every frame; the flag, cleared by startWithTarget, lets execute run once
  // per start.
  if (done_) return;
  done_ = true;
  execute();
}

}  // namespace engine
