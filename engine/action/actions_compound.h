// Actions made of actions: one after another (Sequence), all at once (Spawn), a number of times
// (Repeat) and for ever (RepeatForever).
// Overrides (clone, update, ...) keep the contracts documented in action.h.
#pragma once

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/action/action.h"

namespace engine {

// A finite action that a compound drives by fraction of time, whether it is an interval or an instant.
class TimedPart {
 public:
  // Holds a; false without an action.
  bool set(FiniteTimeAction* a);
  // Sets the part's state for the fraction t of its duration (an instant runs, once per start).
  void update(float t) const;
  FiniteTimeAction* get() const { return action_.get(); }
  FiniteTimeAction* operator->() const { return action_.get(); }
  bool isInstant() const { return instant_; }

 private:
  RefPtr<FiniteTimeAction> action_;
  bool instant_ = false;
};

// Runs actions one after another. Each starts when the sequence reaches it and is finished (given
// t = 1) once its share of time is over, even if a frame skipped past it. When easing runs time
// backwards, actions passed over are set back to their start, and instants run again when reached.
class Sequence : public ActionInterval {
 public:
  // A sequence of the actions in order; nullptr when the list is empty or holds a null.
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  template <typename... Ts>
  requires(std::convertible_to<Ts*, FiniteTimeAction*>&&...) static Sequence* create(Ts*... actions) {
    return create({static_cast<FiniteTimeAction*>(actions)...});
  }
  // The set-up create() runs; false when the arguments make no action.
  bool init(const std::vector<FiniteTimeAction*>& actions);
  Sequence* clone() const override;
  // The reversed actions in reverse order; nullptr if one of them has no reverse.
  Sequence* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  struct Step {
    TimedPart part;
    float start = 0;  // seconds from the start of the sequence
    bool started = false;
  };
  int locate(float time) const;
  bool finish(Step& s);
  bool rewindTo(int index);
  float localTime(int index, float t, float time) const;

  std::vector<Step> steps_;
  int current_ = -1;  // the last step entered, -1 before the first
};

// Runs actions together; it lasts as long as the longest. Shorter ones hold their end state.
class Spawn : public ActionInterval {
 public:
  // A spawn of the actions; nullptr when the list is empty or holds a null.
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  template <typename... Ts>
  requires(std::convertible_to<Ts*, FiniteTimeAction*>&&...) static Spawn* create(Ts*... actions) {
    return create({static_cast<FiniteTimeAction*>(actions)...});
  }
  // The set-up create() runs; false when the arguments make no action.
  bool init(const std::vector<FiniteTimeAction*>& actions);
  Spawn* clone() const override;
  // Every action reversed, the shorter ones delayed so that all end together.
  Spawn* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  std::vector<TimedPart> parts_;
};

// Runs an action a number of times; each round starts afresh from where the last one left the node.
class Repeat : public ActionInterval {
 public:
  // `action` run `times` times in a row; nullptr without an action.
  static Repeat* create(FiniteTimeAction* action, unsigned times);
  // The set-up create() runs; false when the arguments make no action.
  bool init(FiniteTimeAction* action, unsigned times);
  Repeat* clone() const override;
  // The reversed action repeated as often; nullptr if it has no reverse.
  Repeat* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  bool nextRound();

  TimedPart part_;
  unsigned times_ = 1;
  unsigned round_ = 0;  // rounds finished
};

// Runs an action over and over; never done. Time left over at the end of a round counts towards
// the next one, so rounds do not drift against the frame clock.
class RepeatForever : public Action {
 public:
  // `action` repeated until stopped; nullptr without an action.
  static RepeatForever* create(ActionInterval* action);
  // The set-up create() runs; false when the arguments make no action.
  bool init(ActionInterval* action);
  RepeatForever* clone() const override;
  // The reversed action repeated for ever; nullptr if it has no reverse.
  RepeatForever* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override { return false; }
  // The action being eased or repeated.
  ActionInterval* getInnerAction() const { return inner_.get(); }

 private:
  RefPtr<ActionInterval> inner_;
};

}  // namespace engine
