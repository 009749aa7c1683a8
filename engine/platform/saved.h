// Tells the platform that something the player keeps was written: a committed store change or a
// replaced file. The browser copies the writable directory to lasting storage when it hears it;
// the desktop registers nothing, its files are already on disk.
#pragma once

#include <functional>

namespace engine::saved {

// Installs the function called after each save (replaces any earlier one; an empty one removes it).
void setListener(std::function<void()> listener);
// Reports one save to the listener, if any.
void changed();

}  // namespace engine::saved
