// SDL reads the class from the environment when its video starts, so it is set there, without
// overriding a value the user chose.
#include "engine/platform/window_identity.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

#include "engine/base/log.h"

namespace engine::window {
namespace {

Identity current;

}  // namespace

void setIdentity(const Identity& id) { current = id; }

const Identity& identity() { return current; }

void applyWindowClass() {
  if (current.windowClass.empty()) return;
  setenv("SDL_VIDEO_X11_WMCLASS", current.windowClass.c_str(), 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", current.windowClass.c_str(), 0);
}

bool applyWindowIcon(SDL_Window* window) {
  if (!window || current.icon.empty()) return false;
  SDL_Surface* icon = IMG_Load(current.icon.c_str());
  if (!icon) {
    log("window: cannot load the icon %s (%s)", current.icon.c_str(), IMG_GetError());
    return false;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
  return true;
}

}  // namespace engine::window
