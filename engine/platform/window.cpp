// SDL2 window and GL ES 2 context. Headless runs use SDL's offscreen driver (EGL on Mesa) so the
// same renderer draws, and screenshots work, without a display.
#include "engine/platform/window.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <SDL.h>
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/redraw.h"
#include "engine/core/engine.h"
#include "engine/input/pointer.h"
#include "engine/platform/application.h"
#include "engine/platform/platform.h"
#include "engine/platform/window_identity.h"
#include "engine/platform/window_placement.h"
#include "engine/render/gl_renderer.h"

namespace engine::window {
namespace {

Options current;
SDL_Window* sdlWindow = nullptr;
SDL_GLContext glContext = nullptr;
std::string failure;
float toFrame = 1;  // frame pixels per window pixel: the window may be shrunk to fit the screen
PointerTracker pointer;
bool minimized = false, hidden = false;
bool quitting = false;
// Set by Ctrl-C or SIGTERM; SDL leaves a handler it finds in place and reports no quit event then.
volatile sig_atomic_t interrupted = 0;
bool vsync = false;
// The window's normal geometry: the last one seen while it was neither maximised, fullscreen nor
// minimised. SDL has read the window manager's state by the time its events are handled, so a
// window being maximised already says so when its new size arrives.
Placement normal;
bool maximizedBeforeFullscreen = false;

class WindowView : public View {
 public:
  using View::View;
  void swapBuffers() override {
    if (sdlWindow) SDL_GL_SwapWindow(sdlWindow);
  }
};

void setContextAttributes() {
  const GLContextAttrs& a = Application::getGLContextAttrs();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.multisamplingCount > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.multisamplingCount);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// The window size: the frame, shrunk evenly to fit the usable screen area.
void windowSize(int& w, int& h) {
  w = static_cast<int>(current.frame.width);
  h = static_cast<int>(current.frame.height);
  if (platform::frameFollowsPage()) return;  // the canvas itself, already in device pixels
  SDL_Rect usable;
  if (current.headless || SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
  float fit = std::min({1.f, usable.w / current.frame.width, (usable.h - 40) / current.frame.height});
  w = std::max(1, static_cast<int>(current.frame.width * fit));
  h = std::max(1, static_cast<int>(current.frame.height * fit));
}

Vec2 toDesign(float windowX, float windowY) {
  View* view = Engine::get().getView();
  if (!view) return {};
  return view->windowToDesign({windowX * toFrame, windowY * toFrame});
}

KeyEvent keyEvent(const SDL_KeyboardEvent& k) {
  KeyEvent event;
  event.key = keyFromName(SDL_GetKeyName(k.keysym.sym));
  event.ctrl = (k.keysym.mod & KMOD_CTRL) != 0;
  event.alt = (k.keysym.mod & KMOD_ALT) != 0;
  event.shift = (k.keysym.mod & KMOD_SHIFT) != 0;
  event.repeat = k.repeat != 0;
  return event;
}

// The frame follows the window: its drawable size in pixels, which is what GL draws into.
void followWindowSize() {
  int w = 0, h = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(sdlWindow, &w, &h);
  SDL_GL_GetDrawableSize(sdlWindow, &dw, &dh);
  if (w <= 0 || h <= 0) return;
  if (dw <= 0 || dh <= 0) dw = w, dh = h;
  toFrame = static_cast<float>(dw) / static_cast<float>(w);
  Engine::get().resizeFrame({static_cast<float>(dw), static_cast<float>(dh)});
}

bool inNormalState() {
  return (SDL_GetWindowFlags(sdlWindow) &
          (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

// The window's size and where its frame's corner is: a window is placed by that corner, and SDL
// reports where the inside of the frame begins.
void readGeometry(Placement& p) {
  int top = 0, left = 0;
  SDL_GetWindowPosition(sdlWindow, &p.x, &p.y);
  SDL_GetWindowSize(sdlWindow, &p.width, &p.height);
  if (SDL_GetWindowBordersSize(sdlWindow, &top, &left, nullptr, nullptr) == 0) p.x -= left, p.y -= top;
}

void noteGeometry() {
  if (inNormalState()) readGeometry(normal);
}

// Mouse and finger events as plain data; finger positions come normalised to the window.
PointerEvent pointerEvent(const SDL_Event& e) {
  using Kind = PointerEvent::Kind;
  PointerEvent p;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      p.kind = e.type == SDL_MOUSEBUTTONDOWN ? Kind::buttonDown : Kind::buttonUp;
      p.leftButton = e.button.button == SDL_BUTTON_LEFT;
      p.fromTouch = e.button.which == SDL_TOUCH_MOUSEID;
      p.position = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      break;
    case SDL_MOUSEMOTION:
      p.kind = Kind::buttonMotion;
      p.fromTouch = e.motion.which == SDL_TOUCH_MOUSEID;
      p.position = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
      break;
    default: {
      int w = 0, h = 0;
      SDL_GetWindowSize(sdlWindow, &w, &h);
      p.kind = e.type == SDL_FINGERDOWN ? Kind::fingerDown
               : e.type == SDL_FINGERUP ? Kind::fingerUp
                                        : Kind::fingerMotion;
      p.finger = e.tfinger.fingerId;
      p.position = {e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)};
      break;
    }
  }
  return p;
}

// A wheel turn at the pointer; devices set to "natural" scrolling report it the other way round.
WheelEvent wheelEvent(const SDL_MouseWheelEvent& w) {
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  const float way = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
  return {toDesign(static_cast<float>(x), static_cast<float>(y)), way * w.preciseX, way * w.preciseY};
}

void windowEvent(const SDL_WindowEvent& w) {
  Application* app = Application::get();
  if (!current.headless && (w.event == SDL_WINDOWEVENT_MOVED || w.event == SDL_WINDOWEVENT_SIZE_CHANGED))
    noteGeometry();
  switch (w.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // Headless frames change only by resize(): the offscreen surface is replaced there.
      if (!current.headless) followWindowSize();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimized = true;
      if (app) app->applicationDidEnterBackground();
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      // Restoring from maximised is no return from the background.
      redraw::mark();
      if (std::exchange(minimized, false) && app) app->applicationWillEnterForeground();
      break;
    case SDL_WINDOWEVENT_HIDDEN:
      hidden = true;
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
      // What the window showed may be gone: draw it again.
      hidden = false;
      redraw::mark();
      break;
    default:
      break;
  }
}

void handle(const SDL_Event& e, bool& open) {
  Engine& engine = Engine::get();
  switch (e.type) {
    case SDL_QUIT:
      open = false;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      if (auto touch = pointer.touchFor(pointerEvent(e)))
        engine.touch(touch->phase, touch->id, toDesign(touch->position.x, touch->position.y));
      break;
    case SDL_MOUSEWHEEL:
      engine.wheel(wheelEvent(e.wheel));
      break;
    case SDL_KEYDOWN:
      pressKey(keyEvent(e.key));
      break;
    case SDL_TEXTINPUT:
      engine.text(e.text.text);
      break;
    case SDL_WINDOWEVENT:
      windowEvent(e.window);
      break;
    default:
      break;
  }
}

// Headless frames are drawn into a framebuffer of their own, sized to the frame. The offscreen
// driver's surface keeps its first size, and a surface given up leaves its buffers with the GL
// driver, so a window per size would grow the process with every resize.
class OffscreenTarget {
 public:
  // Gives the framebuffer storage of w x h pixels (made and bound on the first call); false where
  // the driver cannot draw into it, and the window's own surface is used instead.
  bool resize(int w, int h) {
    if (failed_) return false;
    if (!fbo_) {
      glGenFramebuffers(1, &fbo_);
      glGenRenderbuffers(2, buffers_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers_[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers_[1]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffers_[1]);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    log("window: cannot draw into an offscreen framebuffer; resizes make new surfaces");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(2, buffers_);
    failed_ = true;
    return false;
  }

 private:
  GLuint fbo_ = 0, buffers_[2] = {0, 0};
  bool failed_ = false;
};

OffscreenTarget offscreen;

// The offscreen driver's surface keeps its first size: a new hidden window of the new size takes
// over the GL context, so textures and buffers stay.
bool replaceSurface(int w, int h) {
  SDL_Window* next =
      SDL_CreateWindow(SDL_GetWindowTitle(sdlWindow), 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!next || SDL_GL_MakeCurrent(next, glContext) != 0) {
    log("window: cannot resize the offscreen surface (%s)", SDL_GetError());
    if (next) SDL_DestroyWindow(next);
    SDL_GL_MakeCurrent(sdlWindow, glContext);
    return false;
  }
  SDL_DestroyWindow(std::exchange(sdlWindow, next));
  return true;
}

std::vector<Area> usableDisplays() {
  std::vector<Area> areas;
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0) areas.push_back({r.x, r.y, r.w, r.h});
  }
  return areas;
}

// Where a window of w x h goes: the remembered placement fitted to the displays there are now (w and
// h become its size), else centred; either way off the corners of the game's other windows.
Placement placeWindow(int& w, int& h) {
  Placement p{.x = SDL_WINDOWPOS_CENTERED, .y = SDL_WINDOWPOS_CENTERED, .width = w, .height = h};
  std::vector<Area> displays = usableDisplays();
  if (displays.empty()) return p;
  const Area& first = displays.front();
  int minW = static_cast<int>(current.minimumFrame.width),
      minH = static_cast<int>(current.minimumFrame.height);
  if (current.placement) {
    p = fitToDisplays(*current.placement, displays, minW, minH);
    w = p.width, h = p.height;
  } else if (!current.othersAt.empty()) {
    p.x = first.x + (first.width - w) / 2, p.y = first.y + (first.height - h) / 2;
  }
  if (!current.othersAt.empty()) std::tie(p.x, p.y) = offOthers({p.x, p.y}, current.othersAt, first, w, h);
  return p;
}

// The smallest window that gives the minimum frame: a high-density display draws more pixels than
// the window has.
void applyMinimumSize() {
  if (current.minimumFrame.width <= 0 || current.minimumFrame.height <= 0) return;
  int w = 0, h = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(sdlWindow, &w, &h);
  SDL_GL_GetDrawableSize(sdlWindow, &dw, &dh);
  float perPixel = w > 0 && dw > 0 ? static_cast<float>(dw) / static_cast<float>(w) : 1;
  SDL_SetWindowMinimumSize(sdlWindow, static_cast<int>(std::ceil(current.minimumFrame.width / perPixel)),
                           static_cast<int>(std::ceil(current.minimumFrame.height / perPixel)));
}

}  // namespace

void configure(const Options& options) {
  current = options;
  // A headless run makes no sound: SDL's silent audio driver, unless one was chosen outside.
  if (current.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
}

const Options& options() { return current; }

View* createView(const std::string& title) {
  if (current.headless) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // GLES contexts under X11 need EGL, or context creation fails under Xvfb.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  applyWindowClass();
  auto* view = new WindowView(title, current.frame);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    failure = SDL_GetError();
    log("window: cannot start video (%s); running without drawing", failure.c_str());
    return view;
  }
  // With no display SDL may fall back to its offscreen driver: a window nobody can see or touch.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!current.headless && driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy")) {
    failure = "no display (SDL chose its " + std::string(driver) + " driver)";
    log("window: %s", failure.c_str());
    return view;
  }
  setContextAttributes();
  int w = 0, h = 0;
  windowSize(w, h);
  // A canvas that the page sizes is not resized by SDL.
  Uint32 resizable = platform::frameFollowsPage() ? 0 : SDL_WINDOW_RESIZABLE;
  Uint32 flags =
      SDL_WINDOW_OPENGL | (current.headless ? Uint32{SDL_WINDOW_HIDDEN} : SDL_WINDOW_SHOWN | resizable);
  Placement at{.x = SDL_WINDOWPOS_CENTERED, .y = SDL_WINDOWPOS_CENTERED};
  if (resizable && !current.headless) {
    at = placeWindow(w, h);
    // A remembered window is drawn one frame pixel to a window pixel, as it was left.
    if (current.placement) view->setFrameSize({static_cast<float>(w), static_cast<float>(h)});
  }
  toFrame = view->getFrameSize().width / static_cast<float>(w);
  // A headless window's own surface is drawn into only where the offscreen framebuffer fails.
  int sw = current.headless ? 1 : w, sh = current.headless ? 1 : h;
  sdlWindow = SDL_CreateWindow(title.c_str(), at.x, at.y, sw, sh, flags);
  if (sdlWindow) glContext = SDL_GL_CreateContext(sdlWindow);
  if (!sdlWindow || !glContext) {
    failure = SDL_GetError();
    log("window: cannot create a GL ES 2 window (%s); running without drawing", failure.c_str());
    return view;
  }
  if (!current.headless) {
    applyWindowIcon(sdlWindow);
    applyMinimumSize();
    readGeometry(normal);
    if (current.placement) normal = {.x = at.x, .y = at.y, .width = w, .height = h};
    // Maximised once shown, so that the window manager knows the size to return to.
    if (at.maximized) SDL_MaximizeWindow(sdlWindow);
  }
  vsync = !current.headless && SDL_GL_SetSwapInterval(1) == 0;
  if (current.headless) {
    SDL_GL_SetSwapInterval(0);
    if (!offscreen.resize(w, h)) replaceSurface(w, h);
  }
  Engine::get().setRenderer(createGLRenderer(
      {.submitEachFrame = !current.headless || current.drawEveryFrame, .presents = !current.headless}));
  return view;
}

bool hasWindow() { return sdlWindow && glContext; }

const std::string& lastError() { return failure; }

void catchInterrupts() {
  struct sigaction action {};
  action.sa_handler = [](int) { interrupted = 1; };
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

bool pollEvents() {
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e, open);
  return open && !interrupted;
}

void wake() {
  SDL_Event e{};
  e.type = SDL_USEREVENT;
  SDL_PushEvent(&e);
}

bool waitEvents(int ms) {
  bool open = true;
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, ms)) handle(e, open);
  return pollEvents() && open;
}

void pressKey(const KeyEvent& event) {
  if (event.key == Key::f11 || (event.alt && event.key == Key::enter)) {
    if (!event.repeat) toggleFullscreen();
  } else if (event.ctrl && event.key == Key::q) {
    quitting = true;
  } else {
    Engine::get().key(event);
  }
}

bool quitAsked() { return quitting; }

bool isFullscreen() { return sdlWindow && (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN) != 0; }

bool toggleFullscreen() {
  if (!sdlWindow || current.headless) return false;
  bool leaving = isFullscreen();
  if (!leaving) maximizedBeforeFullscreen = (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_MAXIMIZED) != 0;
  if (SDL_SetWindowFullscreen(sdlWindow, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    log("window: cannot switch fullscreen (%s)", SDL_GetError());
    return false;
  }
  // SDL returns to the normal size it knew; the window manager forgot the maximised state.
  if (leaving && maximizedBeforeFullscreen) SDL_MaximizeWindow(sdlWindow);
  return true;
}

std::optional<Placement> placement() {
  if (!sdlWindow || current.headless) return std::nullopt;
  Placement p = normal;
  Uint32 flags = SDL_GetWindowFlags(sdlWindow);
  p.maximized =
      (flags & SDL_WINDOW_FULLSCREEN) ? maximizedBeforeFullscreen : (flags & SDL_WINDOW_MAXIMIZED) != 0;
  return p;
}

void raise() {
  if (!sdlWindow || current.headless) return;
  // SDL_RestoreWindow would also take a maximised window out of its maximised state.
  SDL_ShowWindow(sdlWindow);
  SDL_RaiseWindow(sdlWindow);
}

bool isVisible() { return !minimized && !hidden; }

int refreshRate() {
  SDL_DisplayMode mode;
  int display = sdlWindow ? SDL_GetWindowDisplayIndex(sdlWindow) : 0;
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
    return mode.refresh_rate;
  return 60;
}

bool hasVsync() { return vsync; }

bool resize(Size frame) {
  int w = static_cast<int>(frame.width), h = static_cast<int>(frame.height);
  if (w < 1 || h < 1) return false;
  if (!current.headless && sdlWindow) {
    SDL_SetWindowSize(sdlWindow, w, h);
    followWindowSize();
    return true;
  }
  if (sdlWindow && !offscreen.resize(w, h) && !replaceSurface(w, h)) return false;
  // Headless frames are the window's pixels one to one.
  toFrame = 1;
  Engine::get().resizeFrame(frame);
  return true;
}

}  // namespace engine::window
