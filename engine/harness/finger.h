// One finger on the screen, as scripts and tests play it: every touch phase goes through the
// engine's touch path and is followed by a frame, and moves go in steps of at most kStep units,
// so listeners see a drag the way a real finger reports it.
#pragma once

#include <functional>

#include "engine/base/geometry.h"

namespace engine::harness {

class Finger {
 public:
  using Frame = std::function<void()>;
  // The longest move between two reported positions, in design units.
  static constexpr float kStep = 10;

  // Runs frame after each phase; the default is the harness's fixed frame.
  explicit Finger(Frame frame = {});

  // Touches down at a world point.
  void down(Vec2 at);
  // Moves in steps to a world point.
  void moveTo(Vec2 to);
  // Lifts where the finger is.
  void up();
  // Ends the touch as cancelled where the finger is.
  void cancel();
  // Down and up at one point.
  void tap(Vec2 at);
  // Where the finger is (or was last).
  Vec2 getPosition() const { return at_; }

 private:
  Frame frame_;
  Vec2 at_;
};

}  // namespace engine::harness
