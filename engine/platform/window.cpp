// SDL2 window and GL ES 2 context. Headless runs use SDL's offscreen driver (EGL on Mesa) so the
// same renderer draws, and screenshots work, without a display.
#include "engine/platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/base/log.h"
#include "engine/input/touch.h"
#include "engine/platform/application.h"
#include "engine/render/gl_renderer.h"
#include "engine/scene/engine.h"

namespace engine::window {
namespace {

Options current;
SDL_Window* sdlWindow = nullptr;
SDL_GLContext glContext = nullptr;
std::string failure;
float toFrame = 1;  // frame pixels per window pixel: the window may be shrunk to fit the screen
bool mouseDown = false;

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
#ifdef __EMSCRIPTEN__
  return;  // in a browser the frame is the canvas itself, already in device pixels
#endif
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

void handle(const SDL_Event& e, bool& open) {
  Engine& engine = Engine::get();
  switch (e.type) {
    case SDL_QUIT:
      open = false;
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseDown = true;
      engine.touch(TouchPhase::began, 0, toDesign(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
      engine.touch(TouchPhase::moved, 0, toDesign(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown) break;
      mouseDown = false;
      engine.touch(TouchPhase::ended, 0, toDesign(e.button.x, e.button.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int w = 0, h = 0;
      SDL_GetWindowSize(sdlWindow, &w, &h);
      TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::began
                         : e.type == SDL_FINGERUP ? TouchPhase::ended
                                                  : TouchPhase::moved;
      // Finger ids are 64-bit; touches are told apart by their low bits, offset past the mouse.
      int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xffff);
      engine.touch(phase, id, toDesign(e.tfinger.x * w, e.tfinger.y * h));
      break;
    }
    case SDL_WINDOWEVENT:
      if (Application* app = Application::getInstance()) {
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) app->applicationDidEnterBackground();
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) app->applicationWillEnterForeground();
      }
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
  Uint32 flags = SDL_WINDOW_OPENGL | (current.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  sdlWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (sdlWindow) glContext = SDL_GL_CreateContext(sdlWindow);
  if (!sdlWindow || !glContext) {
    failure = SDL_GetError();
    log("window: cannot create a GL ES 2 window (%s); running without drawing", failure.c_str());
    return view;
  }
  SDL_GL_SetSwapInterval(current.headless ? 0 : 1);
  Engine::get().setRenderer(createGLRenderer());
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

void shutdown() {
  if (glContext) SDL_GL_DeleteContext(std::exchange(glContext, nullptr));
  if (sdlWindow) SDL_DestroyWindow(std::exchange(sdlWindow, nullptr));
  SDL_Quit();
}

}  // namespace engine::window
