// Compound actions. A part's action may stop the compound that holds it (a call that removes the
// node with cleanup, say): every loop checks that the compound still has its target before going on.
#include "engine/action/actions_compound.h"

#include <algorithm>
#include <cmath>

#include "engine/action/actions_interval.h"

namespace engine {
namespace {

// The slack of ActionInterval::step, so a part ends on the frame its share of time ends.
constexpr float kSlack = FiniteTimeAction::kTimeSlack;

template <typename T>
T* cloneOf(const T* a) {
  return a ? dynamic_cast<T*>(a->clone()) : nullptr;
}

template <typename T>
T* reverseOf(const T* a) {
  return a ? dynamic_cast<T*>(a->reverse()) : nullptr;
}

// Clones (or reverses) every part into a fresh list; false when one of them fails.
template <typename Parts, typename Get, typename Make>
bool mapParts(const Parts& parts, Get get, Make make, std::vector<FiniteTimeAction*>& out) {
  for (const auto& p : parts) {
    FiniteTimeAction* a = make(get(p));
    if (!a) return false;
    out.push_back(a);
  }
  return true;
}

}  // namespace

bool TimedPart::set(FiniteTimeAction* a) {
  action_ = a;
  instant_ = dynamic_cast<ActionInstant*>(a) != nullptr;
  return a != nullptr;
}

void TimedPart::update(float t) const { action_->update(t); }

// Sequence

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  return createObject<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
  if (actions.empty()) return false;
  float start = 0;
  for (FiniteTimeAction* a : actions) {
    Step s;
    if (!s.part.set(a)) return false;
    s.start = start;
    start += a->getDuration();
    steps_.push_back(std::move(s));
  }
  return initWithDuration(start);
}

Sequence* Sequence::clone() const {
  std::vector<FiniteTimeAction*> parts;
  if (!mapParts(
          steps_, [](const Step& s) { return s.part.get(); }, cloneOf<FiniteTimeAction>, parts))
    return nullptr;
  return create(parts);
}

Sequence* Sequence::reverse() const {
  std::vector<FiniteTimeAction*> parts;
  auto get = [](const Step& s) { return s.part.get(); };
  if (!mapParts(steps_, get, reverseOf<FiniteTimeAction>, parts)) return nullptr;
  std::reverse(parts.begin(), parts.end());
  return create(parts);
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  for (Step& s : steps_) s.started = false;
  current_ = -1;
}

void Sequence::stop() {
  for (Step& s : steps_) {
    if (s.started) s.part->stop();
    s.started = false;
  }
  current_ = -1;
  ActionInterval::stop();
}

int Sequence::locate(float time) const {
  for (int j = static_cast<int>(steps_.size()) - 1; j > 0; --j)
    if (steps_[static_cast<size_t>(j)].start <= time + kSlack) return j;
  return 0;
}

bool Sequence::finish(Step& s) {
  if (!s.started) {
    s.started = true;
    s.part->startWithTarget(target_);
  }
  s.part.update(1);
  return target_ != nullptr;
}

bool Sequence::rewindTo(int index) {
  for (int j = current_; j > index; --j) {
    Step& s = steps_[static_cast<size_t>(j)];
    if (!s.started) continue;
    s.started = false;  // so that it starts again, and an instant runs again, when reached
    if (!s.part.isInstant()) s.part.update(0);
    if (!target_) return false;
  }
  current_ = index;
  return true;
}

float Sequence::localTime(int index, float t, float time) const {
  const Step& s = steps_[static_cast<size_t>(index)];
  float d = s.part->getDuration();
  if (d <= 0) return 1;
  // The last part ends exactly with the sequence, and keeps any overshoot of an easing.
  if (index + 1 == static_cast<int>(steps_.size()) && t >= 1) return 1 + (t - 1) * getDuration() / d;
  // Within the slack of its start it is at its start, so a boundary frame shows an exact state.
  if (std::abs(time - s.start) <= kSlack) return 0;
  return (time - s.start) / d;
}

void Sequence::update(float t) {
  float time = t * getDuration();
  int found = locate(time);
  if (found < current_ && !rewindTo(found)) return;
  for (int j = std::max(current_, 0); j < found; ++j) {
    current_ = j;
    if (!finish(steps_[static_cast<size_t>(j)])) return;
  }
  Step& s = steps_[static_cast<size_t>(found)];
  if (!s.started) {
    s.started = true;
    s.part->startWithTarget(target_);
  }
  current_ = found;
  s.part.update(localTime(found, t, time));
}

// Spawn

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return createObject<Spawn>(actions); }

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
  if (actions.empty()) return false;
  float longest = 0;
  for (FiniteTimeAction* a : actions) {
    TimedPart p;
    if (!p.set(a)) return false;
    longest = std::max(longest, a->getDuration());
    parts_.push_back(std::move(p));
  }
  return initWithDuration(longest);
}

Spawn* Spawn::clone() const {
  std::vector<FiniteTimeAction*> parts;
  if (!mapParts(
          parts_, [](const TimedPart& p) { return p.get(); }, cloneOf<FiniteTimeAction>, parts))
    return nullptr;
  return create(parts);
}

Spawn* Spawn::reverse() const {
  // Run backwards, a shorter action happens in the last part of the time, so it waits first.
  auto reversed = [total = getDuration()](const FiniteTimeAction* a) -> FiniteTimeAction* {
    FiniteTimeAction* r = reverseOf(a);
    if (!r || a->getDuration() >= total) return r;
    return Sequence::create(DelayTime::create(total - a->getDuration()), r);
  };
  std::vector<FiniteTimeAction*> parts;
  if (!mapParts(
          parts_, [](const TimedPart& p) { return p.get(); }, reversed, parts))
    return nullptr;
  return create(parts);
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  for (TimedPart& p : parts_) p->startWithTarget(target);
}

void Spawn::stop() {
  for (TimedPart& p : parts_) p->stop();
  ActionInterval::stop();
}

void Spawn::update(float t) {
  float total = getDuration();
  for (TimedPart& p : parts_) {
    float d = p->getDuration();
    // The longest parts follow t itself (overshoot included); shorter ones stop at their end.
    p.update(d >= total ? t : d <= 0 ? 1 : std::min(t * total / d, 1.f));
    if (!target_) return;
  }
}

// Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
  return createObject<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
  if (times == 0 || !part_.set(action)) return false;
  times_ = times;
  return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat* Repeat::clone() const {
  FiniteTimeAction* inner = cloneOf(part_.get());
  return inner ? create(inner, times_) : nullptr;
}

Repeat* Repeat::reverse() const {
  FiniteTimeAction* inner = reverseOf(part_.get());
  return inner ? create(inner, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  round_ = 0;
  part_->startWithTarget(target);
}

void Repeat::stop() {
  part_->stop();
  ActionInterval::stop();
}

bool Repeat::nextRound() {
  ++round_;
  part_->stop();
  part_->startWithTarget(target_);
  return target_ != nullptr;
}

void Repeat::update(float t) {
  float d = part_->getDuration();
  float time = t * getDuration();
  while (round_ + 1 < times_ && time >= static_cast<float>(round_ + 1) * d - kSlack) {
    part_.update(1);
    if (!target_ || !nextRound()) return;
  }
  bool last = round_ + 1 == times_;
  float local = d <= 0 ? 1 : std::max((time - static_cast<float>(round_) * d) / d, 0.f);
  if (last && t >= 1) local = 1 + (t - 1) * static_cast<float>(times_);
  part_.update(local);
}

// RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) { return createObject<RepeatForever>(action); }

bool RepeatForever::init(ActionInterval* action) {
  inner_ = action;
  return action != nullptr;
}

RepeatForever* RepeatForever::clone() const { return create(cloneOf(inner_.get())); }
RepeatForever* RepeatForever::reverse() const { return create(reverseOf(inner_.get())); }

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  inner_->stop();
  Action::stop();
}

void RepeatForever::step(float dt) {
  inner_->step(dt);
  while (target_ && inner_->isDone()) {
    float leftover = inner_->getElapsed() - inner_->getDuration();
    inner_->stop();
    inner_->startWithTarget(target_);
    // An empty round would finish again at once: the next one waits for the next frame.
    if (inner_->getDuration() <= kSlack || leftover <= 0) return;
    inner_->step(leftover);
  }
}

}  // namespace engine
