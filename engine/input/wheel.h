// A turn of the mouse wheel (or a two-finger swipe on a touchpad) as plain data: the window hands
// it over in this form, so what a list does with it is tested without a window.
#pragma once

#include "engine/base/geometry.h"

namespace engine {

struct WheelEvent {
  Vec2 location;  // the pointer, in design units
  // Notches turned (fractions from a touchpad): dy above 0 turns away from the player, which
  // scrolls a list up; dx above 0 turns to the right.
  float dx = 0, dy = 0;
};

}  // namespace engine
