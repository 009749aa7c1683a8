// Where a new window goes on the desktop: a remembered placement fitted to the displays there are
// now, and a corner moved off the game's other windows. Plain arithmetic on screen rectangles,
// kept apart from SDL so that it can be tested without a display.
#pragma once

#include <utility>
#include <vector>

#include "engine/platform/window.h"

namespace engine::window {

// A rectangle of the desktop in screen coordinates (a display's usable area).
struct Area {
  int x = 0, y = 0, width = 0, height = 0;
};

// The placement shrunk to the display it is on (the one it covers most, else the first) but never
// below the minimum, and moved onto that display when its title bar would be out of reach.
Placement fitToDisplays(Placement wanted, const std::vector<Area>& displays, int minWidth, int minHeight);
// The top-left corner (x, y) moved down and right, a step at a time, until it is on none of the
// others' corners; a step that would leave the display starts again from its top-left.
std::pair<int, int> offOthers(std::pair<int, int> corner, const std::vector<std::pair<int, int>>& others,
                              const Area& display, int width, int height);

}  // namespace engine::window
