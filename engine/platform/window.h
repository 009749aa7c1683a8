// The desktop window behind the view: SDL2 with an OpenGL ES 2 context, shown on screen or kept
// off screen for headless runs. Only the engine sees SDL; the game sees a View.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/input/keyboard.h"
#include "engine/platform/view.h"

namespace engine::window {

// Where a window sits on the desktop, in screen coordinates: its normal (not maximised) size and
// position, and whether it is maximised.
struct Placement {
  int x = 0, y = 0;
  int width = 0, height = 0;
  bool maximized = false;
  bool operator==(const Placement&) const = default;
};

struct Options {
  Size frame{540, 960};   // device frame in pixels
  bool headless = false;  // offscreen video driver, dummy audio, no window on screen
  // Headless runs hand GL a frame only when a screenshot reads it; true draws every frame, so
  // one check keeps the per-frame drawing path covered.
  bool drawEveryFrame = false;
  // The window's place on the desktop (a remembered one); without it the frame is centred.
  std::optional<Placement> placement{};
  // The smallest frame in pixels the window may be made (0 x 0: any).
  Size minimumFrame{0, 0};
  // Top-left corners of the game's other windows: a new window is not laid exactly over one.
  std::vector<std::pair<int, int>> othersAt{};
};

// Fixes the options the next createView uses (the command line sets them before launch).
void configure(const Options& options);
const Options& options();
// Creates the view with its window and GL context and installs the renderer; a plain View
// without drawing when no context can be had.
View* createView(const std::string& title);
// True once createView made a window with a GL context.
bool hasWindow();
// The reason the last createView could not make one ("" when it did).
const std::string& lastError();
// Catches Ctrl-C and SIGTERM from now on (before SDL starts, which then leaves them alone): the
// next pollEvents reports the window closed, and a headless run ends with its interrupted code.
void catchInterrupts();
// Handles pending window events: mouse and touch become engine touches in design units, keys and
// text become engine key events, size changes reach Engine::resizeFrame. False once the window was
// closed.
bool pollEvents();
// Waits up to ms milliseconds for a window event, then handles what came; false once closed.
bool waitEvents(int ms);
// Ends a waitEvents early; safe from any thread.
void wake();
// A key press as the window handles it: F11 and Alt+Enter switch fullscreen, Ctrl+Q asks to quit,
// every other key goes to the running scene.
void pressKey(const KeyEvent& event);
// True once Ctrl+Q asked the game to end.
bool quitAsked();
// Switches between a window and the desktop-sized fullscreen; false when the platform refused.
// Leaving fullscreen returns to the window's state before it: a maximised window is maximised again.
bool toggleFullscreen();
bool isFullscreen();
// False while the window is minimised or hidden: there is nothing to draw for.
bool isVisible();
// The display's refresh rate in Hz, 60 when it is not known.
int refreshRate();
// True when the buffer swap waits for the display (vertical sync was granted).
bool hasVsync();
// The window's normal size and position and whether it is maximised (in fullscreen, the state it
// returns to); nullopt without a window on screen.
std::optional<Placement> placement();
// Brings the window to the front, restored when it was minimised.
void raise();
// Gives the window (or the headless offscreen surface) a new size in pixels and the engine the
// new frame; false for a size the platform cannot make.
bool resize(Size frame);

}  // namespace engine::window
