// Actions that change a node's place, size or turn over time. "By" actions are relative to where
// the node is when the action starts; "To" actions end at a fixed value.
// Overrides (clone, update, ...) keep the contracts documented in action.h.
#pragma once

#include "engine/action/action.h"
#include "engine/base/geometry.h"

namespace engine {

// Waits.
class DelayTime : public ActionInterval {
 public:
  // An action that does nothing for `duration` seconds.
  static DelayTime* create(float duration);
  // The set-up create() runs; false when the arguments make no action.
  bool init(float duration) { return initWithDuration(duration); }
  DelayTime* clone() const override;
  // The same wait.
  DelayTime* reverse() const override;
  void update(float) override {}
};

// Moves by an offset.
class MoveBy : public ActionInterval {
 public:
  // An action that moves its target by delta in `duration` seconds.
  static MoveBy* create(float duration, Vec2 delta);
  // The set-up create() runs; false when the arguments make no action.
  bool init(float duration, Vec2 delta);
  MoveBy* clone() const override;
  // Moves back by the same offset.
  MoveBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Vec2 delta_, start_;
};

// Moves to a position.
class MoveTo : public ActionInterval {
 public:
  // An action that moves its target to `end` in `duration` seconds.
  static MoveTo* create(float duration, Vec2 end);
  // The set-up create() runs; false when the arguments make no action.
  bool init(float duration, Vec2 end);
  MoveTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Vec2 end_, start_;
};

// Scales to fixed x and y factors.
class ScaleTo : public ActionInterval {
 public:
  // An action that scales its target evenly to s, or to sx and sy, in `duration` seconds.
  static ScaleTo* create(float duration, float s);
  static ScaleTo* create(float duration, float sx, float sy);
  // The set-up create() runs; false when the arguments make no action.
  bool init(float duration, float sx, float sy);
  ScaleTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Vec2 end_, start_;  // x and y scale
};

// Multiplies the scale by x and y factors.
class ScaleBy : public ActionInterval {
 public:
  // An action that multiplies its target's scale by s, or by sx and sy, in `duration` seconds.
  static ScaleBy* create(float duration, float s);
  static ScaleBy* create(float duration, float sx, float sy);
  // The set-up create() runs; false when the arguments make no action.
  bool init(float duration, float sx, float sy);
  ScaleBy* clone() const override;
  // Divides by the same factors; nullptr when a factor is 0.
  ScaleBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Vec2 factor_, start_;  // x and y
};

// Turns clockwise by an angle in degrees.
class RotateBy : public ActionInterval {
 public:
  // An action that adds `degrees` to its target's rotation in `duration` seconds.
  static RotateBy* create(float duration, float degrees);
  // The set-up create() runs; false when the arguments make no action.
  bool init(float duration, float degrees);
  RotateBy* clone() const override;
  // Turns back by the same angle.
  RotateBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float delta_ = 0, start_ = 0;
};

// Turns to an angle in degrees the short way round.
class RotateTo : public ActionInterval {
 public:
  // An action that ends with its target's rotation at `degrees`, turning at most half a circle.
  static RotateTo* create(float duration, float degrees);
  // The set-up create() runs; false when the arguments make no action.
  bool init(float duration, float degrees);
  RotateTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float end_ = 0, start_ = 0;
};

// Hops along an offset: each jump is a parabola of the given height above the straight path.
class JumpBy : public ActionInterval {
 public:
  // An action that moves its target by delta in `jumps` hops of `height`.
  static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
  // The set-up create() runs; false when the arguments make no action.
  bool init(float duration, Vec2 delta, float height, int jumps);
  JumpBy* clone() const override;
  // Hops back along the same path.
  JumpBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  Vec2 delta_, start_;
  float height_ = 0;
  int jumps_ = 1;
};

// Hops to a position.
class JumpTo : public JumpBy {
 public:
  // An action that moves its target to `end` in `jumps` hops of `height`.
  static JumpTo* create(float duration, Vec2 end, float height, int jumps);
  // The set-up create() runs; false when the arguments make no action.
  bool init(float duration, Vec2 end, float height, int jumps);
  JumpTo* clone() const override;
  JumpTo* reverse() const override { return nullptr; }
  // Turns the end into the offset from where the target is.
  void startWithTarget(Node* target) override;

 private:
  Vec2 end_;
};

}  // namespace engine
