// Mouse buttons and fingers, as a window reports them, become the engine's touches: the left
// button is touch 0, fingers are touches from 1 on. Plain data in, plain data out, so the rules
// are tested without a window.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/geometry.h"
#include "engine/input/touch.h"

namespace engine {

struct PointerEvent {
  enum class Kind { buttonDown, buttonMotion, buttonUp, fingerDown, fingerMotion, fingerUp };
  Kind kind = Kind::buttonDown;
  bool leftButton = true;  // buttons: the left one (the only one that touches)
  bool fromTouch = false;  // a mouse event the system made from a finger: the finger counts
  int64_t finger = 0;      // fingers: the system's id
  Vec2 position;           // window pixels
};

// One touch as the engine takes it, still in window pixels.
struct PointerTouch {
  TouchPhase phase = TouchPhase::began;
  int id = 0;
  Vec2 position;
};

// Follows the mouse button between events: a motion is a touch only while the button is down.
class PointerTracker {
 public:
  // The touch an event makes, or none.
  std::optional<PointerTouch> touchFor(const PointerEvent& event);

 private:
  bool buttonDown_ = false;
};

}  // namespace engine
