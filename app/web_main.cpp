// Browser entry point: the page has already downloaded the data and filled the writable folder from
// IndexedDB (app/web/morvil-pre.js); this prepares the engine's platform services, launches the game
// and hands one frame at a time to the browser's animation loop. The page calls the functions below
// for the screen's safe area, image sets it downloaded, the progress file and a hand-over to another
// tab.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Utils/progress_file.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/main_loop.h"
#include "engine/harness/dump.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/platform.h"
#include "engine/platform/saved.h"
#include "engine/platform/view.h"
#include "engine/platform/voice.h"
#include "engine/platform/window.h"
#include "engine/ui/push_button.h"
#include "services/install.h"
#include "shell/AppDelegate.h"

// Pulls in the runtime helpers SDL's browser backend calls (app/web/library_morvil.js).
extern "C" void morvil_web_runtime();

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kDataDir = "/data/";

// Script time of the last frames in milliseconds, newest last, for the page's frame-time figures.
constexpr size_t kFrameSamples = 600;
std::vector<double> frameWork;
// When the recent drawn frames began (the page's clock, ms), newest last: the delivered interval.
std::vector<double> drawnAt;
bool firstFrameDrawn = false;
std::string lastDump, lastProgress, lastImportError;

// The canvas in device pixels: its CSS size times devicePixelRatio, as a phone reports its frame.
engine::Size canvasFrame() {
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  double ratio = emscripten_get_device_pixel_ratio();
  return {static_cast<float>(std::max(1.0, std::round(cssW * ratio))),
          static_cast<float>(std::max(1.0, std::round(cssH * ratio)))};
}

// A resized or rotated page resizes the window, and the running screen is laid out again.
void followCanvasSize() {
  engine::View* view = engine::Engine::get().getView();
  if (!view || !engine::window::hasWindow()) return;
  engine::Size frame = canvasFrame();
  if (frame.width != view->getFrameSize().width || frame.height != view->getFrameSize().height)
    engine::window::resize(frame);
}

void record(std::vector<double>& samples, double value) {
  if (samples.size() == kFrameSamples) samples.erase(samples.begin());
  samples.push_back(value);
}

// Called on every animation frame; the engine draws only when the picture changed.
void frame() {
  double start = emscripten_get_now();
  uint64_t drawn = engine::Engine::get().getDrawnFrameCount();
  followCanvasSize();
  engine::main_loop::frame();
  record(frameWork, emscripten_get_now() - start);
  if (engine::Engine::get().getDrawnFrameCount() != drawn) record(drawnAt, start);
  if (!firstFrameDrawn) {
    firstFrameDrawn = true;
    EM_ASM({
      if (Module.onFirstFrame) Module.onFirstFrame();
    });
  }
}

// The progress kept in local storage while IndexedDB refused saves (morvil-pre.js): newer than what
// IndexedDB holds, so it is loaded before the game starts.
void loadProgressFallback() {
  char* text = reinterpret_cast<char*>(EM_ASM_INT({
    var text = Module.progressFallback ? Module.progressFallback() : "";
    return text ? stringToNewUTF8(text) : 0;
  }));
  if (!text) return;
  std::string error;
  if (progress_file::importText(text, error))
    engine::log("web: loaded the progress kept while saving failed");
  else
    engine::log("web: the progress kept while saving failed does not load (%s)", error.c_str());
  std::free(text);
}

std::string browserLanguage() {
  char* text = reinterpret_cast<char*>(EM_ASM_INT({
    var lang = (navigator.languages && navigator.languages[0]) || navigator.language || "en";
    return stringToNewUTF8(lang);
  }));
  std::string locale = text ? text : "";
  std::free(text);
  std::string code = engine::device::languageOfLocale(locale);
  return code.empty() ? "en" : code;
}

}  // namespace

// Read by the page and its tests: the scene-graph dump, the script time of recent frames and the
// frames drawn.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* morvil_dump() {
  lastDump = engine::harness::dumpScene();
  return lastDump.c_str();
}

EMSCRIPTEN_KEEPALIVE int morvil_frame_count() { return static_cast<int>(frameWork.size()); }

EMSCRIPTEN_KEEPALIVE double morvil_frame_work(int i) {
  return i >= 0 && i < static_cast<int>(frameWork.size()) ? frameWork[static_cast<size_t>(i)] : 0;
}

EMSCRIPTEN_KEEPALIVE void morvil_clear_frame_work() {
  frameWork.clear();
  drawnAt.clear();
}

// Frames drawn since the start (a still page draws none), and when the recent ones began.
EMSCRIPTEN_KEEPALIVE double morvil_drawn_frames() {
  return static_cast<double>(engine::Engine::get().getDrawnFrameCount());
}

EMSCRIPTEN_KEEPALIVE int morvil_drawn_count() { return static_cast<int>(drawnAt.size()); }

EMSCRIPTEN_KEEPALIVE double morvil_drawn_at(int i) {
  return i >= 0 && i < static_cast<int>(drawnAt.size()) ? drawnAt[static_cast<size_t>(i)] : 0;
}

// The frame's safe-area insets in device pixels and the smallest touch target (device pixels, 0 for
// none); a change lays the screen out again.
EMSCRIPTEN_KEEPALIVE void morvil_set_screen(double top, double right, double bottom, double left,
                                            double target) {
  engine::ui::setMinimumTouchTarget(static_cast<float>(target));
  engine::View* view = engine::Engine::get().getView();
  engine::Insets insets{static_cast<float>(top), static_cast<float>(right), static_cast<float>(bottom),
                        static_cast<float>(left)};
  if (!view || view->getSafeAreaInsets() == insets) return;
  view->setSafeAreaInsets(insets);
  if (engine::Application* app = engine::Application::get())
    app->applicationFrameDidChange(view->getFrameSize());
  engine::platform::wakeFrames();  // the main loop may be resting: the new layout is to be drawn
}

// An image set the game asked for is in the file system now: the set-up runs again and takes it.
EMSCRIPTEN_KEEPALIVE void morvil_assets_arrived() {
  engine::View* view = engine::Engine::get().getView();
  engine::Application* app = engine::Application::get();
  if (view && app) app->applicationFrameDidChange(view->getFrameSize());
  engine::platform::wakeFrames();
}

// Another tab plays now: no more frames here, whatever wakes the loop.
EMSCRIPTEN_KEEPALIVE void morvil_stop() { engine::platform::stopFrames(); }

EMSCRIPTEN_KEEPALIVE int morvil_has_progress() { return progress_file::hasProgress() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE const char* morvil_export_progress() {
  lastProgress = progress_file::exportText();
  return lastProgress.c_str();
}

// Replaces the progress with the file's text; "" when done, else why nothing was changed. The game
// then stops, so nothing it still holds in memory is saved over the loaded progress before the page
// starts again from it.
EMSCRIPTEN_KEEPALIVE const char* morvil_import_progress(const char* text) {
  lastImportError.clear();
  if (!progress_file::importText(text ? text : "", lastImportError)) return lastImportError.c_str();
  engine::platform::stopFrames();
  return "";
}

// A hidden page is an application in the background, as a phone's home button makes it.
EMSCRIPTEN_KEEPALIVE void morvil_visibility(int visible) {
  if (engine::Application* app = engine::Application::get()) {
    if (visible)
      app->applicationWillEnterForeground();
    else
      app->applicationDidEnterBackground();
  }
  engine::platform::wakeFrames();
}
}

int main() {
  morvil_web_runtime();
  services::install();
  engine::Files& files = engine::Files::get();
  files.setAssetRoot("/");
  if (!files.setWritablePath(kDataDir)) engine::log("web: cannot use the data folder %s", kDataDir);
  engine::KeyValueStore::get().open(files.getWritablePath() + "store.sqlite");
  loadProgressFallback();
  // Every committed change is copied to the browser's lasting storage by the page.
  engine::saved::setListener([] { MAIN_THREAD_ASYNC_EM_ASM({ Module.requestSave(); }); });
  engine::device::setLanguage(browserLanguage());
  engine::window::configure({.frame = canvasFrame(), .headless = false});

  // The live regions are always there: the player's screen reader, if any, reads them.
  engine::voice::start(engine::voice::When::always);
  static AppDelegate app;
  app.initGLContextAttrs();
  app.applicationDidFinishLaunching();
  if (!engine::window::hasWindow()) {
    std::string why = engine::window::lastError();
    MAIN_THREAD_EM_ASM({ Module.showProblem("nogl", UTF8ToString($0)); }, why.c_str());
    return 1;
  }
  // The safe area and the touch size, before the first frame is laid out.
  EM_ASM({
    if (Module.sendScreen) Module.sendScreen();
  });
  emscripten_set_main_loop(frame, 0, 1);
  return 0;
}
