// Motion actions: each keeps where it started and what it adds, and sets the node from t alone,
// so easing may run t backwards or past 1.
#include "engine/action/actions_interval.h"

#include <cmath>

#include "engine/scene/node.h"

namespace engine {

// Animates a node's position, scale and rotation, and provides a plain wait. Set-up stores the
// requested change, startWithTarget reads the node's current value as the start, and update writes
// a value worked out from the two, so startWithTarget has to run before update. Clones and
// reversals are built from the set-up arguments alone and take their own start value when they are
// started.
DelayTime* DelayTime::create(float duration) { return createObject<DelayTime>(duration); }
DelayTime* DelayTime::clone() const { return create(getDuration()); }
DelayTime* DelayTime::reverse() const { return clone(); }

MoveBy* MoveBy::create(float duration, Vec2 delta) { return createObject<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, Vec2 delta) {
  delta_ = delta;
  return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const { return create(getDuration(), delta_); }
// Undoes the offset from wherever the node is when the reversal starts, not from where this action
// began: for a delta of (10, 0), a node now at x = 50 ends at 40.
MoveBy* MoveBy::reverse() const { return create(getDuration(), delta_ * -1); }

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

// Writes an absolute position, so another action moving the same node at the same time is
// overwritten, not added to.
void MoveBy::update(float t) { target_->setPosition(start_ + delta_ * t); }

MoveTo* MoveTo::create(float duration, Vec2 end) { return createObject<MoveTo>(duration, end); }

bool MoveTo::init(float duration, Vec2 end) {
  end_ = end;
  return initWithDuration(duration);
}

MoveTo* MoveTo::clone() const { return create(getDuration(), end_); }

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

// At t = 1 the end itself, not start + (end - start), which can miss it by a rounding.
void MoveTo::update(float t) { target_->setPosition(t == 1 ? end_ : start_ + (end_ - start_) * t); }

ScaleTo* ScaleTo::create(float duration, float s) { return createObject<ScaleTo>(duration, s, s); }
ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
  return createObject<ScaleTo>(duration, sx, sy);
}

bool ScaleTo::init(float duration, float sx, float sy) {
  end_ = {sx, sy};
  return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const { return create(getDuration(), end_.x, end_.y); }

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = {target->getScaleX(), target->getScaleY()};
}

void ScaleTo::update(float t) {
  // Past 1 the line simply continues: from 1 to 2, t = 1.1 gives 2.1. Only t = 1 exactly takes the
  // stored end.
  Vec2 s = t == 1 ? end_ : start_ + (end_ - start_) * t;
  target_->setScale(s.x, s.y);
}

ScaleBy* ScaleBy::create(float duration, float s) { return createObject<ScaleBy>(duration, s, s); }
ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
  return createObject<ScaleBy>(duration, sx, sy);
}

bool ScaleBy::init(float duration, float sx, float sy) {
  factor_ = {sx, sy};
  return initWithDuration(duration);
}

ScaleBy* ScaleBy::clone() const { return create(getDuration(), factor_.x, factor_.y); }

ScaleBy* ScaleBy::reverse() const {
  // A scale multiplied by 0 cannot be multiplied back, so one zero axis is enough to refuse;
  // callers must expect the null.
  if (factor_.x == 0 || factor_.y == 0) return nullptr;
  return create(getDuration(), 1 / factor_.x, 1 / factor_.y);
}

void ScaleBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = {target->getScaleX(), target->getScaleY()};
}

void ScaleBy::update(float t) {
  // Blends the multiplier from 1 to the factor, not the scale itself: start 2 and factor 3 give 2
  // * (1 + 2 * 0.5) = 4 halfway and 6 at the end.
  auto at = [t](float start, float factor) { return start * (1 + (factor - 1) * t); };
  target_->setScale(at(start_.x, factor_.x), at(start_.y, factor_.y));
}

RotateBy* RotateBy::create(float duration, float degrees) {
  return createObject<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
  delta_ = degrees;
  return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const { return create(getDuration(), delta_); }
RotateBy* RotateBy::reverse() const { return create(getDuration(), -delta_); }

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
}

// The sum is not wrapped to one turn: 350 plus 90 is passed on as 440, which also lets a delta
// above 360 make several turns.
void RotateBy::update(float t) { target_->setRotation(start_ + delta_ * t); }

RotateTo* RotateTo::create(float duration, float degrees) {
  return createObject<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
  end_ = degrees;
  return initWithDuration(duration);
}

RotateTo* RotateTo::clone() const { return create(getDuration(), end_); }

// With the node at 350 and the end at 10, the remainder of -340 is 20, so the start becomes -10
// and the turn covers 20 degrees instead of 340.
void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // The equivalent start angle within half a turn of the end, so the turn takes the short way and
  // finishes on the end angle itself.
  start_ = end_ - std::remainder(end_ - target->getRotation(), 360.f);
}

void RotateTo::update(float t) { target_->setRotation(t == 1 ? end_ : start_ + (end_ - start_) * t); }

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
  return createObject<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, Vec2 delta, float height, int jumps) {
  // With no jumps, hops would stay 0 and the node would never rise. JumpTo relies on this check
  // too, through its call to this init.
  if (jumps < 1) return false;
  delta_ = delta;
  height_ = height;
  jumps_ = jumps;
  return initWithDuration(duration);
}

JumpBy* JumpBy::clone() const { return create(getDuration(), delta_, height_, jumps_); }
// The height keeps its sign because the hops rise the same way in both directions; only the travel
// is turned round.
JumpBy* JumpBy::reverse() const { return create(getDuration(), delta_ * -1, height_, jumps_); }

void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void JumpBy::update(float t) {
  // Within a jump, u runs 0..1 and the height is the parabola 4u(1 - u), 1 at the top.
  float hops = t * static_cast<float>(jumps_);
  // Floor rather than truncation keeps u in range when easing takes t below 0: hops of -0.2 give
  // 0.8. With two jumps, t = 0.25 is the top of the first and t = 0.5 its landing.
  float u = hops - std::floor(hops);
  // Past the end the node may still slide along the offset, but without this case an overshoot
  // would begin another hop.
  float lift = t >= 1 ? 0 : height_ * 4 * u * (1 - u);
  target_->setPosition(start_ + delta_ * t + Vec2{0, lift});
}

JumpTo* JumpTo::create(float duration, Vec2 end, float height, int jumps) {
  return createObject<JumpTo>(duration, end, height, jumps);
}

bool JumpTo::init(float duration, Vec2 end, float height, int jumps) {
  end_ = end;
  // The empty offset only fills the slot; the real one depends on the node's position and is set
  // at start.
  return JumpBy::init(duration, {}, height, jumps);
}

JumpTo* JumpTo::clone() const { return create(getDuration(), end_, height_, jumps_); }

void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  // Must follow the base call, which fills start_. JumpBy's update then runs unchanged on this
  // offset.
  delta_ = end_ - start_;
}

}  // namespace engine
