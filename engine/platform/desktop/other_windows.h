// The game's other windows on the desktop, so that a new one is not laid exactly over one of them.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// Top-left corners, with their frames, of the windows of that class that the window manager lists
// on the X display; empty without an X display or a window manager that lists its windows.
std::vector<std::pair<int, int>> otherWindowCorners(const std::string& windowClass);

}  // namespace engine
