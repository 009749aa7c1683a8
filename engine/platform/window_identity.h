// How a desktop recognises the game's window: its class (which a menu entry names to match the
// window to its launcher) and its icon.
#pragma once

#include <string>

struct SDL_Window;

namespace engine::window {

struct Identity {
  std::string windowClass;  // X11 WM_CLASS and Wayland app id ("" leaves SDL's choice)
  std::string icon;         // image file shown as the window's icon ("" for none)
};

// Fixes the identity the next window is created with (the command line sets it before launch).
void setIdentity(const Identity& identity);
// The identity set last.
const Identity& identity();
// Names the window class unless the user's environment already does; call before SDL starts
// its video.
void applyWindowClass();
// Shows the icon image on the window; false (and one log line) when it cannot be loaded.
bool applyWindowIcon(SDL_Window* window);

}  // namespace engine::window
