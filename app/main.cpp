// Desktop entry point: reads the command line, prepares the engine's platform services, launches
// the game and runs it in a window or, headless, from a harness script.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Utils/AccessibilityOptions.h"
#include "Utils/Localization.h"
#include "Utils/progress_file.h"
#include "engine/base/clock.h"
#include "engine/base/event_log.h"
#include "engine/base/random.h"
#include "engine/core/engine.h"
#include "engine/core/main_loop.h"
#include "engine/harness/harness.h"
#include "engine/harness/sandbox.h"
#include "engine/platform/asset_root.h"
#include "engine/platform/deferred_write.h"
#include "engine/platform/desktop/raise_socket.h"
#include "engine/platform/desktop/window_state.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/voice.h"
#include "engine/platform/window.h"
#include "engine/platform/window_identity.h"
#include "engine/scene/scene.h"
#include "options.h"
#include "sandbox/sandbox.h"
#include "screens/SplashScene.h"
#include "services/install.h"
#include "shell/AppDelegate.h"
#include "shell/GameHarness.h"

namespace {

// The folder under the user's data directory that holds the player's progress.
constexpr const char* kDataFolder = "morvil";

// Half the design size: the game's smallest text (20 design units) is drawn 10 pixels high there.
constexpr engine::Size kMinimumFrame{270, 480};

// What waits goes to disk in order: the store's waiting sets (a busy store may be waited for here,
// this is no frame), then the files whose balance they hold, then a full checkpoint, so no log of
// the store outlives the run.
void saveBeforeExit() {
  engine::KeyValueStore& store = engine::KeyValueStore::get();
  store.flush();
  engine::deferred_write::flush();
  store.flush();
}

// Finds the assets and opens the data folder: one copy of the game per folder (a second start on
// it brings the first window to the front), the events file and the store. 0, or the exit code.
int openDataFolder(const Options& o) {
  engine::assets::Found assets = engine::assets::findForProgram(o.assets);
  if (assets.root.empty()) {
    std::fprintf(stderr, "morvil: %s\n", assets.error.c_str());
    return 1;
  }
  engine::Files& files = engine::Files::get();
  files.setAssetRoot(assets.root);
  std::string dataDir = o.dataDir.empty() ? engine::Files::getDefaultWritablePath(kDataFolder) : o.dataDir;
  if (!files.setWritablePath(dataDir) || access(files.getWritablePath().c_str(), R_OK | W_OK | X_OK) != 0) {
    std::fprintf(stderr, "morvil: cannot use data directory %s: %s\n", dataDir.c_str(), std::strerror(errno));
    return 1;
  }
  std::string lockError;
  if (!files.lockWritablePath(lockError)) {
    std::fprintf(stderr, "morvil: %s\n", lockError.c_str());
    if (!o.headless &&
        engine::raise_socket::askToRaise(files.getWritablePath()) == engine::raise_socket::Answer::raised)
      std::fprintf(stderr, "morvil: its window was brought to the front\n");
    return 1;
  }
  if (!o.headless) engine::raise_socket::listen(files.getWritablePath());
  if (!o.events.empty() && !engine::events::open(o.events)) {
    std::fprintf(stderr, "morvil: cannot write events to %s\n", o.events.c_str());
    return 1;
  }
  engine::KeyValueStore::get().open(files.getWritablePath() + "store.sqlite");
  return 0;
}

// --export-progress and --import-progress: the progress file is written or read, nothing is played.
int moveProgress(const Options& o) {
  std::string message;
  bool ok = o.exportProgress.empty() ? progress_file::importFrom(o.importProgress, message)
                                     : progress_file::exportTo(o.exportProgress, message);
  std::fprintf(ok ? stdout : stderr, "morvil: %s\n", message.c_str());
  engine::deferred_write::flush();
  engine::KeyValueStore::get().flush();
  return ok ? 0 : 1;
}

// The engine's settings of this run: device language, random seed, clock, window and events.
void configureEngine(const Options& o) {
  if (!o.lang.empty()) engine::device::setLanguage(o.lang);
  if (o.seed) engine::random::seed(*o.seed);
  if (o.clockUs) engine::clock::pin(*o.clockUs);
  // The class is the one the menu entry names, so the desktop shows one icon for both.
  engine::window::setIdentity(
      {.windowClass = "morvil", .icon = engine::Files::get().getAssetRoot() + "/res/icon.png"});
  engine::window::Options window{
      .frame = o.frame, .headless = o.headless, .drawEveryFrame = o.drawEveryFrame};
  if (!o.headless) {
    window.minimumFrame = kMinimumFrame;
    engine::window_state::restore(window, engine::Files::get().getWritablePath(), o.frameChosen);
  }
  engine::window::configure(window);
  if (o.headless) engine::device::setOpenUrlEnabled(false);
  engine::Engine::get().onSceneChanged = [](engine::Scene* scene) {
    const auto& kids = scene->getChildren();
    engine::events::emit("scene",
                         {{"name", kids.empty() ? scene->getTypeName() : kids.front()->getTypeName()}});
  };
  engine::Engine::get().setRedrawCheck(o.checkRedraw);
}

// Launches the game, in the mode and with the voice asked for, or a sandbox scene in its place.
// 0, or the exit code.
int launch(AppDelegate& app, const Options& o) {
  if (o.skipSplash) SplashScene::setDelay(0);
  app.initGLContextAttrs();
  app.applicationDidFinishLaunching();
  // The launch always starts in play mode; a level designer switches afterwards.
  if (o.appMode) Localization::getInstance()->setAppMode(*o.appMode);
  // Announcements are spoken when asked for, or while the desktop's screen reader is on; a headless
  // run speaks only with --speak.
  if (o.speak || (!o.headless && AccessibilityOptions::get().speak))
    engine::voice::start(engine::voice::When::always);
  else if (!o.headless)
    engine::voice::start(engine::voice::When::screenReader);
  if (o.sandbox.empty()) return 0;
  engine::Scene* scene = engine::sandbox::create(o.sandbox);
  if (!scene) {
    std::fprintf(stderr, "morvil: no sandbox scene %s\n", o.sandbox.c_str());
    return 2;
  }
  engine::Engine::get().replaceScene(scene);
  return 0;
}

// Plays until the player quits or the script ends: the exit code.
int play(const Options& o) {
  if (o.headless) {
    // The first frame draws the first scene before any script command runs.
    engine::harness::frame();
    return engine::harness::runScript(o.script);
  }
  if (engine::window::hasWindow()) {
    engine::main_loop::run();
    engine::window_state::remember(engine::Files::get().getWritablePath());
    return 0;
  }
  // Without a display there is nothing to play in; say so instead of running unseen.
  std::fprintf(stderr, "morvil: cannot open a window (%s); headless runs need --headless --script FILE\n",
               engine::window::lastError().c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // First of all: a SIGTERM in the first milliseconds must end the run as any later one does.
  engine::window::catchInterrupts();
  services::install();
  sandbox::registerAll();
  registerGameHarnessCommands();
  Options o;
  std::string error = parse(argc, argv, o);
  if (error == "help") {
    printHelp();
    return 0;
  }
  if (error == "version") {
    std::printf("morvil %s\n", engine::device::appVersion().c_str());
    return 0;
  }
  if (!error.empty()) {
    std::fprintf(stderr, "morvil: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (int code = openDataFolder(o)) return code;
  if (!o.exportProgress.empty() || !o.importProgress.empty()) return moveProgress(o);
  configureEngine(o);
  AppDelegate app;
  if (int code = launch(app, o)) return code;
  int code = play(o);
  saveBeforeExit();
  if (!engine::events::close() && !o.events.empty()) {
    std::fprintf(stderr, "morvil: could not write all events to %s\n", o.events.c_str());
    if (code == 0) code = 3;
  }
  std::fflush(stdout);
  // What must outlast the process is on disk now. The window, GL objects and the audio device go
  // with the process: tearing them down one by one only waits for the audio thread to drain.
  std::_Exit(code);
}
