// The browser (WebAssembly) side of engine/platform/platform.h: the page sizes the canvas, URLs
// open in a new tab, the store's journal stays in memory, no thread waits on a fixed pool, and the
// main loop pauses while the engine has nothing to do. The same file serves the build with threads
// and the one without (no __EMSCRIPTEN_PTHREADS__).
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>
#include <emscripten/threading.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#ifdef __EMSCRIPTEN_PTHREADS__
#include <chrono>
#include <thread>
#endif

#include "engine/platform/files.h"
#include "engine/platform/platform.h"

namespace engine::platform {

// The web entry point measures the page in device pixels; SDL's own resizing would size the canvas
// in CSS pixels and blur it.
bool frameFollowsPage() { return true; }

// noopener keeps the new tab from reaching back into the game's page; window.open belongs to the
// page, so the call runs there whatever thread asks.
bool openUrl(const std::string& url) {
  MAIN_THREAD_EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, url.c_str());
  return true;
}

// The browser's file system has no shared memory for a WAL; the file lives in memory and is copied
// to lasting storage after each commit, so the rollback journal can live in memory too.
const char* storeJournalMode() { return "MEMORY"; }

// This C++ library has no floating-point to_chars: the fewest digits that read back.
std::string shortestDouble(double v) {
  char buf[32];
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  return buf;
}

// Every thread takes a worker of a fixed pool, and a page thread that waits for a thread with no
// worker left waits for ever.
bool decodesOnThreads() { return false; }

#ifdef __EMSCRIPTEN_PTHREADS__
bool hasThreads() { return true; }

void runLater(double seconds, std::function<void()> fn) {
  std::thread([seconds, fn = std::move(fn)] {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    fn();
  }).detach();
}
#else
bool hasThreads() { return false; }

// A timer of the page: the function runs between two frames, as a report from a thread would be
// handled at the next frame.
void runLater(double seconds, std::function<void()> fn) {
  auto* job = new std::function<void()>(std::move(fn));
  emscripten_async_call(
      [](void* arg) {
        std::unique_ptr<std::function<void()> > owned(static_cast<std::function<void()>*>(arg));
        (*owned)();
      },
      job, static_cast<int>(seconds * 1000));
}
#endif

bool hasAssetDirectory(const std::string& dir) {
  struct stat st {};
  return stat((Files::get().getAssetRoot() + dir).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The page downloads the set's package (app/web/loader.js) and calls morvil_assets_arrived.
void fetchAssetDirectory(const std::string& dir) {
  EM_ASM(
      {
        if (Module.fetchAssetDirectory) Module.fetchAssetDirectory(UTF8ToString($0));
      },
      dir.c_str());
}

namespace {

bool paused = false, stopped = false;
long resumeTimer = 0;

void resumeOnMainThread() {
  if (!paused || stopped) return;
  paused = false;
  if (resumeTimer) emscripten_clear_timeout(resumeTimer), resumeTimer = 0;
  emscripten_resume_main_loop();
}

// Every event SDL takes in (pointer, touch, keys, text, focus, visibility, a posted wake-up) may
// give the engine work.
int onEvent(void*, SDL_Event*) {
  wakeFrames();
  return 1;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
  resumeOnMainThread();
  return EM_FALSE;
}

}  // namespace

// A paused main loop costs the page no script time at all, where an animation frame that only
// finds nothing to do still runs the runtime's frame machinery sixty times a second.
void pauseFrames(float seconds) {
  static bool watching = [] {
    SDL_AddEventWatch(onEvent, nullptr);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onResize);
    return true;
  }();
  (void)watching;
  if (paused) return;
  paused = true;
  emscripten_pause_main_loop();
  if (std::isfinite(seconds))
    resumeTimer = emscripten_set_timeout([](void*) { resumeTimer = 0, resumeOnMainThread(); },
                                         seconds * 1000.0, nullptr);
}

void wakeFrames() {
#ifdef __EMSCRIPTEN_PTHREADS__
  if (!emscripten_is_main_runtime_thread()) {
    emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_V, resumeOnMainThread);
    return;
  }
#endif
  resumeOnMainThread();
}

void stopFrames() {
  stopped = true;
  emscripten_pause_main_loop();
}

// The page runs the mixer's audio context only while an effect plays (Module.setSoundOutput): a
// running context mixes silence on the page's thread and keeps a phone's audio hardware awake.
void setSoundOutputRunning(bool running) {
  MAIN_THREAD_ASYNC_EM_ASM(
      {
        if (Module.setSoundOutput) Module.setSoundOutput($0);
      },
      running ? 1 : 0);
}

int silenceStderr() { return -1; }

void restoreStderr(int) {}

}  // namespace engine::platform
