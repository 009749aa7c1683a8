// Asks the X server, on a connection of its own made before SDL starts its video. A window placed
// at (x, y) has its frame's corner there, so corners are compared frame to frame: the client
// window's origin less the frame extents the window manager reports.
#include "engine/platform/desktop/other_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// A window that closes while it is asked about is no reason to end the game.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

// A property of 32-bit items of win; empty when it has none.
std::vector<unsigned long> property(Display* display, Window win, const char* name, Atom type) {
  Atom atom = XInternAtom(display, name, True);
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  if (atom != None &&
      XGetWindowProperty(display, win, atom, 0, 4096, False, type, &actual, &format, &count, &after, &data) ==
          Success &&
      data && format == 32) {
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    items.assign(values, values + count);
  }
  if (data) XFree(data);
  return items;
}

bool hasClass(Display* display, Window win, const std::string& windowClass) {
  XClassHint hint{};
  if (!XGetClassHint(display, win, &hint)) return false;
  bool same =
      (hint.res_class && windowClass == hint.res_class) || (hint.res_name && windowClass == hint.res_name);
  if (hint.res_name) XFree(hint.res_name);
  if (hint.res_class) XFree(hint.res_class);
  return same;
}

}  // namespace

std::vector<std::pair<int, int>> otherWindowCorners(const std::string& windowClass) {
  std::vector<std::pair<int, int>> corners;
  const char* name = std::getenv("DISPLAY");
  if (windowClass.empty() || !name || !*name) return corners;
  Display* display = XOpenDisplay(name);
  if (!display) return corners;
  XErrorHandler previous = XSetErrorHandler(ignoreErrors);
  Window root = DefaultRootWindow(display);
  for (unsigned long win : property(display, root, "_NET_CLIENT_LIST", XA_WINDOW)) {
    if (!hasClass(display, win, windowClass)) continue;
    int x = 0, y = 0;
    Window child = None;
    if (!XTranslateCoordinates(display, win, root, 0, 0, &x, &y, &child)) continue;
    std::vector<unsigned long> extents = property(display, win, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (extents.size() == 4) x -= static_cast<int>(extents[0]), y -= static_cast<int>(extents[2]);
    corners.emplace_back(x, y);
  }
  XCloseDisplay(display);
  XSetErrorHandler(previous);
  return corners;
}

}  // namespace engine
