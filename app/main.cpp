// Desktop entry point: reads the command line, prepares the engine's platform services, launches
// the game and runs it in a window or, headless, from a harness script.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "Utils/AccessibilityOptions.h"
#include "Utils/Localization.h"
#include "Utils/progress_file.h"
#include "engine/base/clock.h"
#include "engine/base/event_log.h"
#include "engine/base/numbers.h"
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
#include "engine/platform/view.h"
#include "engine/platform/voice.h"
#include "engine/platform/window.h"
#include "engine/platform/window_identity.h"
#include "engine/scene/scene.h"
#include "sandbox/sandbox.h"
#include "screens/SplashScene.h"
#include "shell/AppDelegate.h"
#include "shell/GameHarness.h"

namespace {

struct Options {
  engine::Size frame{540, 960};
  std::string lang, dataDir, assets, script, events, sandbox;
  std::string exportProgress, importProgress;  // save or load the progress file, then exit
  std::optional<uint32_t> seed;
  std::optional<long long> clockUs;
  std::optional<int> appMode;
  bool headless = false;
  bool drawEveryFrame = false;
  bool checkRedraw = false;
  bool skipSplash = false;
  bool frameChosen = false;  // --frame given: a remembered window size gives way to it
  bool speak = false;
};

// The folder under the user's data directory that holds the player's progress.
constexpr const char* kDataFolder = "morvil";

// Half the design size: the game's smallest text (20 design units) is drawn 10 pixels high there.
constexpr engine::Size kMinimumFrame{270, 480};

constexpr const char* kUsage =
    "usage: morvil [--frame WxH] [--lang en|tr] [--data-dir DIR] [--assets DIR] [--seed N]\n"
    "              [--headless] [--script FILE] [--events FILE] [--clock-us N] [--app-mode N]\n"
    "              [--sandbox NAME] [--draw-every-frame] [--check-redraw] [--skip-splash] [--speak]\n"
    "       morvil [--data-dir DIR] --export-progress FILE | --import-progress FILE\n"
    "       morvil --help | -h | --version\n";

void printHelp() {
  std::printf("%s\n", kUsage);
  std::printf(
      "  --frame WxH     device frame in pixels (default 540x960, else the window as it was left)\n"
      "  --lang en|tr    device language\n"
      "  --data-dir DIR  writable directory (default $XDG_DATA_HOME/morvil or ~/.local/share/morvil)\n"
      "  --assets DIR    folder that holds res/ (default ../share/morvil beside the program)\n"
      "  --seed N        seed of the shared random generator\n"
      "  --headless      no window: fixed 1/60 s frames, offscreen drawing, no sound device\n"
      "  --script FILE   harness script to run (headless)\n"
      "  --events FILE   write one JSON event per line\n"
      "  --clock-us N    pin the engine clock to N microseconds since the epoch\n"
      "  --app-mode N    application mode after launch (0 play, other values the level design tool)\n"
      "  --sandbox NAME  show a sandbox scene instead of the game\n"
      "  --draw-every-frame  headless: draw every frame, not only those a screenshot reads\n"
      "  --check-redraw  tests: build every frame and stop the run (exit 3) when one shows a change\n"
      "                  that the engine was not told of; `frames` prints which frames were drawn\n"
      "  --skip-splash   the splash screen moves on at once (to the language pane on a first start)\n"
      "  --speak         read the announcements aloud (speech-dispatcher), screen reader or not\n"
      "  --export-progress FILE  save the progress (levels, coins, settings) to FILE and exit\n"
      "  --import-progress FILE  replace the progress with the one saved in FILE and exit\n"
      "  --help, -h      this text\n"
      "  --version       the game's version\n\n"
      "script commands (one per line, # starts a comment):\n");
  for (const auto& line : engine::harness::usageLines()) std::printf("  %s\n", line.c_str());
  std::printf(
      "\nkeys (while a panel, a prompt or a video is up, keys reach only it):\n"
      "  letters           trace a free tile of the wheel with that letter (as the layout types it)\n"
      "  Backspace         take the last letter back\n"
      "  Return            enter the word\n"
      "  Escape            drop the typed word, else close the panel on top\n"
      "  Space             shuffle the wheel\n"
      "  F1                hint\n"
      "  F2                extra words\n"
      "  Return, Space     level complete screen: Continue once enabled; wheel of fortune: Spin, Claim\n"
      "  Return            rating prompt: yes; settings pane: the language in use; extra words: close\n"
      "  Escape            rating prompt: no; settings pane, store, extra words: close\n"
      "  Up, Down, Page Up, Page Down, Home, End, mouse wheel\n"
      "                    scroll the extra-words list and the level design list\n"
      "  F3, ?             say the whole state of the level\n"
      "  F4                what the typed word (once found) or the word found last means\n"
      "  F11, Alt+Return   fullscreen on and off\n"
      "  Ctrl+Q            quit (progress is kept)\n");
  std::printf("\nsandbox scenes:");
  for (const auto& name : engine::sandbox::names()) std::printf(" %s", name.c_str());
  std::printf("\n");
}

// Returns an error message, or "" when the command line is good.
std::string parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    if (flag == "--headless") {
      o.headless = true;
      continue;
    }
    if (flag == "--draw-every-frame") {
      o.drawEveryFrame = true;
      continue;
    }
    if (flag == "--check-redraw") {
      o.checkRedraw = true;
      continue;
    }
    if (flag == "--skip-splash") {
      o.skipSplash = true;
      continue;
    }
    if (flag == "--speak") {
      o.speak = true;
      continue;
    }
    if (flag == "--help" || flag == "-h") return "help";
    if (flag == "--version") return "version";
    if (flag == "--export-progress" || flag == "--import-progress") {
      if (i + 1 >= argc || !*argv[i + 1]) return flag + " needs a file name";
      (flag == "--export-progress" ? o.exportProgress : o.importProgress) = argv[++i];
      continue;
    }
    static const char* kValued[] = {"--frame",  "--lang",   "--data-dir", "--assets",   "--seed",
                                    "--script", "--events", "--clock-us", "--app-mode", "--sandbox"};
    if (std::find(std::begin(kValued), std::end(kValued), flag) == std::end(kValued))
      return "unknown flag " + flag;
    if (i + 1 >= argc) return flag + " needs a value";
    std::string value = argv[++i];
    long long n = 0;
    if (flag == "--frame") {
      if (!engine::harness::parseFrameSize(value, o.frame))
        return "bad --frame " + value + " (expected WxH, e.g. 540x960)";
      o.frameChosen = true;
    } else if (flag == "--lang") {
      if (value != "en" && value != "tr") return "bad --lang " + value + " (expected en or tr)";
      o.lang = value;
    } else if (flag == "--data-dir") {
      if (value.empty()) return "--data-dir needs a folder name";
      o.dataDir = value;
    } else if (flag == "--assets") {
      o.assets = value;
    } else if (flag == "--seed") {
      if (!engine::parseInteger(value, n) || n < 0 || n > 0xffffffffLL) return "bad --seed " + value;
      o.seed = static_cast<uint32_t>(n);
    } else if (flag == "--script") {
      if (value.empty()) return "--script needs a file name";
      o.script = value;
    } else if (flag == "--events") {
      if (value.empty()) return "--events needs a file name";
      o.events = value;
    } else if (flag == "--clock-us") {
      // Up to the year 9999: later times overflow the calendar and the clock's arithmetic.
      if (!engine::parseInteger(value, n) || n < 0 || n > 253402300799999999LL)
        return "bad --clock-us " + value;
      o.clockUs = n;
    } else if (flag == "--app-mode") {
      if (!engine::parseInteger(value, n) || n < INT32_MIN || n > INT32_MAX) return "bad --app-mode " + value;
      o.appMode = static_cast<int>(n);
    } else if (flag == "--sandbox") {
      o.sandbox = value;
    } else {
      return "unknown flag " + flag;
    }
  }
  if (!o.script.empty() && !o.headless) return "--script needs --headless";
  if (o.headless && o.script.empty()) return "--headless needs --script";
  if (!o.exportProgress.empty() && !o.importProgress.empty())
    return "--export-progress and --import-progress cannot go together";
  return "";
}

// What waits goes to disk in order: the store's waiting sets (a busy store may be waited for here,
// this is no frame), then the files whose balance they hold, then a full checkpoint, so no log of
// the store outlives the run.
void saveBeforeExit() {
  engine::KeyValueStore& store = engine::KeyValueStore::get();
  store.flush();
  engine::deferred_write::flush();
  store.flush();
}

}  // namespace

int main(int argc, char** argv) {
  // First of all: a SIGTERM in the first milliseconds must end the run as any later one does.
  engine::window::catchInterrupts();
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

  engine::assets::Found assets = engine::assets::findForProgram(o.assets);
  if (assets.root.empty()) {
    std::fprintf(stderr, "morvil: %s\n", assets.error.c_str());
    return 1;
  }
  const std::string& root = assets.root;
  engine::Files& files = engine::Files::get();
  files.setAssetRoot(root);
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
  if (!o.exportProgress.empty() || !o.importProgress.empty()) {
    std::string message;
    bool ok = o.exportProgress.empty() ? progress_file::importFrom(o.importProgress, message)
                                       : progress_file::exportTo(o.exportProgress, message);
    std::fprintf(ok ? stdout : stderr, "morvil: %s\n", message.c_str());
    engine::deferred_write::flush();
    engine::KeyValueStore::get().flush();
    return ok ? 0 : 1;
  }
  if (!o.lang.empty()) engine::device::setLanguage(o.lang);
  if (o.seed) engine::random::seed(*o.seed);
  if (o.clockUs) engine::clock::pin(*o.clockUs);
  // The class is the one the menu entry names, so the desktop shows one icon for both.
  engine::window::setIdentity({.windowClass = "morvil", .icon = root + "/res/icon.png"});
  engine::window::Options window{
      .frame = o.frame, .headless = o.headless, .drawEveryFrame = o.drawEveryFrame};
  if (!o.headless) {
    window.minimumFrame = kMinimumFrame;
    engine::window_state::restore(window, files.getWritablePath(), o.frameChosen);
  }
  engine::window::configure(window);
  if (o.headless) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::device::setOpenUrlEnabled(false);
  }
  engine::Engine::get().onSceneChanged = [](engine::Scene* scene) {
    const auto& kids = scene->getChildren();
    engine::events::emit("scene",
                         {{"name", kids.empty() ? scene->getTypeName() : kids.front()->getTypeName()}});
  };

  if (o.skipSplash) SplashScene::setDelay(0);
  engine::Engine::get().setRedrawCheck(o.checkRedraw);
  AppDelegate app;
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
  if (!o.sandbox.empty()) {
    engine::Scene* scene = engine::sandbox::create(o.sandbox);
    if (!scene) {
      std::fprintf(stderr, "morvil: no sandbox scene %s\n", o.sandbox.c_str());
      return 2;
    }
    engine::Engine::get().replaceScene(scene);
  }
  // The first frame draws the first scene before any script command runs.
  int code = 0;
  if (o.headless) {
    engine::harness::frame();
    code = engine::harness::runScript(o.script);
  } else if (engine::window::hasWindow()) {
    engine::main_loop::run();
    engine::window_state::remember(files.getWritablePath());
  } else {
    // Without a display there is nothing to play in; say so instead of running unseen.
    std::fprintf(stderr, "morvil: cannot open a window (%s); headless runs need --headless --script FILE\n",
                 engine::window::lastError().c_str());
    code = 1;
  }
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
