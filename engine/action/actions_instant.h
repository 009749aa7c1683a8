// Actions that happen at once: a call, removal from the parent, visibility and placement.
// Overrides (clone, update, ...) keep the contracts documented in action.h.
#pragma once

#include <functional>

#include "engine/action/action.h"
#include "engine/base/geometry.h"

namespace engine {

// Calls a function.
class CallFunc : public ActionInstant {
 public:
  // An action that calls fn once when it runs.
  static CallFunc* create(std::function<void()> fn);
  // The set-up create() runs; false when the arguments make no action.
  bool init(std::function<void()> fn);
  CallFunc* clone() const override;
  void execute() override;

 private:
  std::function<void()> fn_;
};

// Removes the target from its parent; with cleanup its actions and schedules stop too. The action
// manager keeps the target alive until the frame's actions are over.
class RemoveSelf : public ActionInstant {
 public:
  // An action that detaches its target.
  static RemoveSelf* create(bool cleanup = true);
  // The set-up create() runs; false when the arguments make no action.
  bool init(bool cleanup);
  RemoveSelf* clone() const override;
  void execute() override;

 private:
  bool cleanup_ = true;
};

// Makes the target visible.
class Show : public ActionInstant {
 public:
  // An action that shows its target.
  static Show* create();
  // The set-up create() runs; false when the arguments make no action.
  bool init() { return true; }
  Show* clone() const override;
  // Hides again.
  ActionInstant* reverse() const override;
  void execute() override;
};

// Makes the target invisible.
class Hide : public ActionInstant {
 public:
  // An action that hides its target.
  static Hide* create();
  // The set-up create() runs; false when the arguments make no action.
  bool init() { return true; }
  Hide* clone() const override;
  // Shows again.
  ActionInstant* reverse() const override;
  void execute() override;
};

// Puts the target at a position.
class Place : public ActionInstant {
 public:
  // An action that sets the target's position to p.
  static Place* create(Vec2 p);
  // The set-up create() runs; false when the arguments make no action.
  bool init(Vec2 p);
  Place* clone() const override;
  void execute() override;

 private:
  Vec2 position_;
};

}  // namespace engine
