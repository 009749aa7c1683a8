// SDL2 window and GL ES 2 context. Headless runs use SDL's offscreen driver (EGL on Mesa) so the
// same renderer draws, and screenshots work, without a display.
#include "engine/platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/input/pointer.h"
#include "engine/platform/application.h"
#include "engine/platform/platform.h"
#include "engine/platform/window_identity.h"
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
bool vsync = false;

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
      if (std::exchange(minimized, false) && app) app->applicationWillEnterForeground();
      break;
    case SDL_WINDOWEVENT_HIDDEN:
      hidden = true;
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
      hidden = false;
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

}  // namespace

void configure(const Options& options) { current = options; }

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
  toFrame = current.frame.width / static_cast<float>(w);
  // A canvas that the page sizes is not resized by SDL.
  Uint32 resizable = platform::frameFollowsPage() ? 0 : SDL_WINDOW_RESIZABLE;
  Uint32 flags =
      SDL_WINDOW_OPENGL | (current.headless ? Uint32{SDL_WINDOW_HIDDEN} : SDL_WINDOW_SHOWN | resizable);
  sdlWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (sdlWindow) glContext = SDL_GL_CreateContext(sdlWindow);
  if (!sdlWindow || !glContext) {
    failure = SDL_GetError();
    log("window: cannot create a GL ES 2 window (%s); running without drawing", failure.c_str());
    return view;
  }
  if (!current.headless) applyWindowIcon(sdlWindow);
  vsync = !current.headless && SDL_GL_SetSwapInterval(1) == 0;
  if (current.headless) SDL_GL_SetSwapInterval(0);
  Engine::get().setRenderer(
      createGLRenderer({.submitEachFrame = !current.headless || current.drawEveryFrame}));
  return view;
}

bool hasWindow() { return sdlWindow && glContext; }

const std::string& lastError() { return failure; }

bool pollEvents() {
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e, open);
  return open;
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
  if (SDL_SetWindowFullscreen(sdlWindow, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    log("window: cannot switch fullscreen (%s)", SDL_GetError());
    return false;
  }
  return true;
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
  // The offscreen driver's surface keeps its first size: a new hidden window of the new size takes
  // over the GL context, so textures and buffers stay.
  if (sdlWindow) {
    SDL_Window* next =
        SDL_CreateWindow(SDL_GetWindowTitle(sdlWindow), 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!next || SDL_GL_MakeCurrent(next, glContext) != 0) {
      log("window: cannot resize the offscreen surface (%s)", SDL_GetError());
      if (next) SDL_DestroyWindow(next);
      SDL_GL_MakeCurrent(sdlWindow, glContext);
      return false;
    }
    SDL_DestroyWindow(std::exchange(sdlWindow, next));
  }
  // Headless frames are the window's pixels one to one.
  toFrame = 1;
  Engine::get().resizeFrame(frame);
  return true;
}

void shutdown() {
  if (glContext) SDL_GL_DeleteContext(std::exchange(glContext, nullptr));
  if (sdlWindow) SDL_DestroyWindow(std::exchange(sdlWindow, nullptr));
  SDL_Quit();
}

}  // namespace engine::window
