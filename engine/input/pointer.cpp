// Pointer events to touches.
#include "engine/input/pointer.h"

namespace engine {

// Turns each window event into at most one touch, with buttonDown_ remembering between calls
// whether a left press is under way. Mouse events the system made from a finger are dropped, so
// one contact does not make two touches. Finger events use no stored state.
std::optional<PointerTouch> PointerTracker::touchFor(const PointerEvent& event) {
  using Kind = PointerEvent::Kind;
  switch (event.kind) {
    case Kind::buttonDown:
      if (event.fromTouch || !event.leftButton) return std::nullopt;
      buttonDown_ = true;
      return PointerTouch{TouchPhase::began, 0, event.position};
    case Kind::buttonMotion:
      if (event.fromTouch || !buttonDown_) return std::nullopt;
      return PointerTouch{TouchPhase::moved, 0, event.position};
    case Kind::buttonUp:
      // A release counts only after a press that made a touch, so no ended comes without its
      // began.
      if (event.fromTouch || !event.leftButton || !buttonDown_) return std::nullopt;
      buttonDown_ = false;
      return PointerTouch{TouchPhase::ended, 0, event.position};
    case Kind::fingerDown:
    case Kind::fingerMotion:
    case Kind::fingerUp: {
      TouchPhase phase = event.kind == Kind::fingerDown ? TouchPhase::began
                         : event.kind == Kind::fingerUp ? TouchPhase::ended
                                                        : TouchPhase::moved;
      // Finger ids are 64-bit; touches are told apart by their low bits, offset past the mouse.
      return PointerTouch{phase, 1 + static_cast<int>(event.finger & 0xffff), event.position};
    }
  }
  return std::nullopt;
}

}  // namespace engine
