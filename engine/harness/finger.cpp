// Finger: one touch id (0), each phase through Engine::touch and then a frame.
#include "engine/harness/finger.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/harness/harness.h"
#include "engine/input/touch.h"

namespace engine::harness {
namespace {

void press(TouchPhase phase, Vec2 at) { Engine::get().touch(phase, 0, at); }

}  // namespace

// An empty function selects harness::frame, qualified because the parameter hides that name.
Finger::Finger(Frame frame) : frame_(frame ? std::move(frame) : Frame(harness::frame)) {}

void Finger::down(Vec2 at) {
  at_ = at;
  press(TouchPhase::began, at_);
  frame_();
}

void Finger::moveTo(Vec2 to) {
  const Vec2 from = at_;
  // A move of 25 units takes ceil(25 / 10) = 3 steps; a move of zero length still reports one.
  int steps = std::max(1, static_cast<int>(std::ceil(from.distance(to) / kStep)));
  for (int s = 1; s <= steps; ++s) {
    // Each point is computed from the start, so rounding errors do not add up from step to step.
    at_ = from + (to - from) * (static_cast<float>(s) / static_cast<float>(steps));
    press(TouchPhase::moved, at_);
    frame_();
  }
  // Lands exactly on the target, whatever rounding the last step had.
  at_ = to;
}

void Finger::up() {
  press(TouchPhase::ended, at_);
  frame_();
}

void Finger::cancel() {
  press(TouchPhase::cancelled, at_);
  frame_();
}

void Finger::tap(Vec2 at) {
  down(at);
  up();
}

}  // namespace engine::harness
