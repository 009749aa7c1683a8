// The base of all actions: something that changes a node over time. Actions only advance time;
// everything else is derived from their duration and elapsed time.
#pragma once

#include "engine/base/object.h"

namespace engine {

class Node;

class Action : public Object {
 public:
  static constexpr int kInvalidTag = -1;

  // A fresh copy that has not started.
  virtual Action* clone() const = 0;
  // The action that undoes this one, or nullptr where there is none.
  virtual Action* reverse() const { return nullptr; }
  // Binds to the node that will run it; called once before the first step.
  virtual void startWithTarget(Node* target) { target_ = target; }
  // Called when the action finishes or is stopped.
  virtual void stop() { target_ = nullptr; }
  // Advances by dt seconds of game time.
  virtual void step(float dt) = 0;
  virtual bool isDone() const = 0;

  Node* getTarget() const { return target_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }

 protected:
  Node* target_ = nullptr;  // valid while running: the action manager retains it

 private:
  int tag_ = kInvalidTag;
};

// An action with a known length in seconds.
class FiniteTimeAction : public Action {
 public:
  // Fixed 1/60 s frames add up to slightly less than a whole second in floats; time within this
  // slack of an end counts as having reached it.
  static constexpr float kTimeSlack = 1e-5f;

  float getDuration() const { return duration_; }
  // Sets the state for the fraction t of the duration (0 at start, 1 at the end); compounds
  // drive their parts through it.
  virtual void update(float t) = 0;

 protected:
  float duration_ = 0;
};

// An action that spreads over its duration: update(t) gets the fraction 0..1 of time passed.
class ActionInterval : public FiniteTimeAction {
 public:
  bool initWithDuration(float duration);
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;
  float getElapsed() const { return elapsed_; }

 private:
  float elapsed_ = 0;
  bool first_ = true;
};

// An action that happens at once, on its first step.
class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return done_; }
  // What the action does.
  virtual void execute() = 0;
  // Runs the action once when time reaches it.
  void update(float t) override;

 private:
  bool done_ = false;
};

}  // namespace engine
