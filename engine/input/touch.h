// Touches as plain data, in design units, and the one-by-one listener that receives them.
#pragma once

#include <functional>

#include "engine/base/geometry.h"
#include "engine/base/object.h"

namespace engine {

enum class TouchPhase { began, moved, ended, cancelled };

class Touch {
 public:
  Touch() = default;
  Touch(int id, Vec2 start) : id_(id), start_(start), previous_(start), location_(start) {}
  int getId() const { return id_; }
  // Where the touch is now, where it was at the previous event, and where it began (world space).
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  Vec2 getDelta() const { return location_ - previous_; }
  // Moves the touch to a new point.
  void moveTo(Vec2 p) {
    previous_ = location_;
    location_ = p;
  }

 private:
  int id_ = 0;
  Vec2 start_, previous_, location_;
};

// Receives the touches of one node. onTouchBegan claims a touch by returning true; only claimed
// touches get the later phases. A swallowing listener hides its claimed touches from those below.
class TouchListener : public Object {
 public:
  static TouchListener* create() { return createObject<TouchListener>(); }
  bool init() { return true; }

  std::function<bool(Touch*)> onTouchBegan;
  std::function<void(Touch*)> onTouchMoved;
  std::function<void(Touch*)> onTouchEnded;
  std::function<void(Touch*)> onTouchCancelled;

  void setSwallowTouches(bool on) { swallow_ = on; }
  bool isSwallowTouches() const { return swallow_; }
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }

 private:
  friend class TouchDispatcher;
  bool swallow_ = false;
  bool enabled_ = true;
  bool attached_ = false;  // registered with the dispatcher; cleared when removed mid-dispatch
};

}  // namespace engine
