// Script runner and the engine's own commands: time, touches, screenshots, dumps, the store and
// the application callbacks.
#include "engine/harness/harness.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/core/engine.h"
#include "engine/harness/dump.h"
#include "engine/harness/finger.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace engine::harness {
namespace {

// Each harness frame advances the game by this much whatever the wall clock says, so script timing
// does not depend on the machine's speed.
constexpr float kFrame = 1.f / 60.f;
// Bounds that keep frame and step counts within integers: days of game time, and a touch far
// outside any screen.
constexpr float kMaxWait = 1000000.f;
constexpr float kMaxCoordinate = 100000.f;

// A command's argument help and the function that runs it, which returns "" on success or the
// message that ends the script.
struct Entry {
  std::string usage;
  Command run;
};

// Ends the script after the current line and cuts a running wait short. Nothing here sets it back
// to false.
bool quitting = false;
// One mark per frame since the last `frames` command: '#' drawn, '.' not.
std::string frameMarks;
// Set when Ctrl-C or SIGTERM reached the process: headless frames never read the event queue
// otherwise, and SDL turns those signals into a quit event instead of ending the process.
bool interrupted = false;

std::map<std::string, Entry>& commands();

// Parses args[from..] as numbers; "" or a message.
std::string numbers(const Args& args, size_t count, std::vector<float>& out) {
  if (args.size() != count) return format("expects %zu numbers", count);
  out.resize(count);
  for (size_t i = 0; i < count; ++i)
    if (!parseFloat(args[i], out[i])) return "not a number: " + args[i];
  return "";
}

// numbers() for touch points, each coordinate within kMaxCoordinate.
std::string points(const Args& args, size_t count, std::vector<float>& out) {
  if (auto e = numbers(args, count, out); !e.empty()) return e;
  for (float v : out)
    if (std::fabs(v) > kMaxCoordinate)
      return format("coordinate out of range (at most %g): %g", kMaxCoordinate, v);
  return "";
}

std::string noArguments(const Args& args) { return args.empty() ? "" : "takes no arguments"; }

std::string touchAt(TouchPhase phase, const Args& args) {
  std::vector<float> p;
  if (auto e = points(args, 2, p); !e.empty()) return e;
  // Uses touch id 0, as Finger does, so down, move and up on separate script lines make up one
  // touch.
  Engine::get().touch(phase, 0, {p[0], p[1]});
  frame();
  return "";
}

std::string drag(const Args& args) {
  std::vector<float> p;
  // Two points are four numbers, and an odd count would leave an x without its y.
  if (args.size() < 4 || args.size() % 2) return "expects at least two points";
  if (auto e = points(args, args.size(), p); !e.empty()) return e;
  Finger finger;
  finger.down({p[0], p[1]});
  // The finger stays down through all the points: drag 0 0 25 0 25 10 gives one down, three moves,
  // one more move and one up, six frames in all.
  for (size_t i = 2; i < p.size(); i += 2) finger.moveTo({p[i], p[i + 1]});
  finger.up();
  return "";
}

std::string tapNode(const Args& args) {
  if (args.size() != 1) return "expects a node name";
  Scene* scene = Engine::get().getRunningScene();
  Node* node = scene ? scene->findByName(args[0]) : nullptr;
  if (!node) return "no node named " + args[0];
  Rect box = node->getWorldBoundingBox();
  // The node is not called directly. The tap goes to the centre of its world box, so a box at 100,
  // 200 sized 40 x 20 is touched at 120, 210.
  Finger().tap({box.midX(), box.midY()});
  return "";
}

std::string screenshot(const Args& args) {
  if (args.size() != 1) return "expects a file name";
  Renderer* r = Engine::get().getRenderer();
  // Stays as the message when there is no renderer, or when saving fails without giving a reason.
  std::string error = "not available";
  if (r && !r->drawsEachFrame()) Engine::get().draw();  // the frame as it stands now
  if (!r || !r->saveScreenshot(args[0], error)) return "screenshot: " + error;
  return "";
}

// The frame as it stands, sent to GL and waited for: what a first frame costs when it is drawn.
std::string finish(const Args& args) {
  if (auto e = noArguments(args); !e.empty()) return e;
  Renderer* r = Engine::get().getRenderer();
  if (!r) return "finish: no renderer";
  Engine::get().draw();
  r->finishFrame();
  return "";
}

std::string dump(const Args& args) {
  if (args.size() != 1) return "expects a file name";
  std::ofstream out(args[0], std::ios::binary);
  if (!out) return "cannot write " + args[0];
  out << dumpScene() << '\n';
  return out ? "" : "cannot write " + args[0];
}

std::string kv(const Args& args) {
  KeyValueStore& store = KeyValueStore::get();
  if (args.size() == 2 && args[0] == "get") {
    // Getting this default back means no string was found, which an empty default could not tell
    // from a stored empty string. The key is then printed as an integer, 0 by default.
    const std::string missing = "\x01";
    std::string s = store.getString(args[1], missing);
    if (s != missing)
      std::printf("%s\n", s.c_str());
    else
      std::printf("%d\n", store.getInt(args[1], 0));
    // Flushed at once so that a program reading the output through a pipe gets the answer before
    // the script goes on.
    std::fflush(stdout);
    return "";
  }
  if (args.size() == 3 && args[0] == "set-file") {
    std::string bytes;
    if (!readWhole(args[2], bytes, kAssetFileLimit)) return "cannot read " + args[2];
    store.setString(args[1], bytes);
    return "";
  }
  if (args.size() == 4 && args[0] == "set") {
    const std::string& type = args[2];
    // Wider than the stored int on purpose: 3000000000 parses here and is then turned down by the
    // range test instead of being changed by the cast.
    long long n = 0;
    if (type == "string") {
      store.setString(args[1], args[3]);
    } else if (type == "bool" && (args[3] == "true" || args[3] == "false")) {
      store.setBool(args[1], args[3] == "true");
    } else if (type == "int" && parseInteger(args[3], n) && n >= INT32_MIN && n <= INT32_MAX) {
      store.setInt(args[1], static_cast<int>(n));
    } else {
      // An unknown type ends here as well as a value that does not fit its type, such as bool yes
      // or int 1.5.
      return "bad value for " + type + ": " + args[3];
    }
    return "";
  }
  return "usage: kv set KEY bool|int|string VALUE | kv set-file KEY FILE | kv get KEY";
}

std::string callback(bool background, const Args& args) {
  if (auto e = noArguments(args); !e.empty()) return e;
  Application* app = Application::get();
  if (!app) return "no application";
  background ? app->applicationDidEnterBackground() : app->applicationWillEnterForeground();
  // Runs a frame so that what the callback changed is taken up before the next script line.
  frame();
  return "";
}

std::string resize(const Args& args) {
  Size size;
  if (args.size() != 1 || !parseFrameSize(args[0], size)) return "expects a frame WxH (16 to 16384 each)";
  if (!window::resize(size)) return "cannot resize to " + args[0];
  frame();
  return "";
}

std::string key(const Args& args) {
  KeyEvent event;
  if (args.size() != 1) return "expects one key name";
  if (!parseKeyChord(args[0], event)) return "unknown key " + args[0];
  // Goes through the window rather than straight to Engine::key, because a key press may also ask
  // the game to quit; the test below carries that request over to the script.
  window::pressKey(event);
  if (window::quitAsked()) quitting = true;
  frame();
  return "";
}

std::string scroll(const Args& args) {
  std::vector<float> p;
  if (args.size() != 1 && args.size() != 3) return "expects notches, then optionally X Y";
  // The notches pass through the same range test as the coordinates.
  if (auto e = points(args, args.size(), p); !e.empty()) return e;
  Engine& engine = Engine::get();
  // Three numbers are the notches and then a point. With the notches alone the wheel turns at the
  // middle of the visible area: 540 x 960 with its origin at 0, 0 gives 270, 480.
  const Vec2 at = p.size() == 3 ? Vec2{p[1], p[2]}
                                : engine.getVisibleOrigin() + Vec2{engine.getVisibleSize().width / 2,
                                                                   engine.getVisibleSize().height / 2};
  engine.wheel({.location = at, .dy = p[0]});
  frame();
  return "";
}

std::string text(const Args& args) {
  if (args.empty()) return "expects text";
  std::string typed = args[0];
  // The line was split at white space, so the words are joined again with single spaces; tabs and
  // runs of spaces in the script do not survive.
  for (size_t i = 1; i < args.size(); ++i) typed += " " + args[i];
  Engine::get().text(typed);
  frame();
  return "";
}

// Prints how many frames ran and were drawn since the last `frames`, and which.
std::string frames(const Args& args) {
  if (auto e = noArguments(args); !e.empty()) return e;
  size_t drawn = static_cast<size_t>(std::count(frameMarks.begin(), frameMarks.end(), '#'));
  std::printf("frames %zu drawn %zu %s\n", frameMarks.size(), drawn, frameMarks.c_str());
  std::fflush(stdout);
  frameMarks.clear();
  return "";
}

std::map<std::string, Entry>& commands() {
  // Built on first use, so addCommand also works while static objects in other source files are
  // still being set up.
  static std::map<std::string, Entry> table = {
      {"wait",
       {"S",
        [](const Args& a) {
          std::vector<float> p;
          if (auto e = numbers(a, 1, p); !e.empty()) return e;
          if (p[0] < 0 || p[0] > kMaxWait) return format("expects a time from 0 to %g seconds", kMaxWait);
          advance(p[0]);
          // Spelled as a std::string because the returns of a lambda without a declared return
          // type must all have one type; a bare "" would not match the others.
          return std::string();
        }}},
      {"down", {"X Y", [](const Args& a) { return touchAt(TouchPhase::began, a); }}},
      {"move", {"X Y", [](const Args& a) { return touchAt(TouchPhase::moved, a); }}},
      {"up", {"X Y", [](const Args& a) { return touchAt(TouchPhase::ended, a); }}},
      {"cancel", {"X Y", [](const Args& a) { return touchAt(TouchPhase::cancelled, a); }}},
      {"tap",
       {"X Y",
        [](const Args& a) {
          // Each phase runs its own frame, so a tap takes two. Bad arguments stop it here, before
          // anything is touched.
          if (auto e = touchAt(TouchPhase::began, a); !e.empty()) return e;
          return touchAt(TouchPhase::ended, a);
        }}},
      {"drag", {"X1 Y1 X2 Y2 ...", drag}},
      {"tap-node", {"NAME", tapNode}},
      {"screenshot", {"FILE", screenshot}},
      {"dump", {"FILE", dump}},
      {"kv", {"set KEY bool|int|string VALUE | set-file KEY FILE | get KEY", kv}},
      {"resize", {"WxH", resize}},
      {"key", {"[Ctrl+|Alt+|Shift+]NAME", key}},
      {"text", {"STRING", text}},
      {"frames",
       {"(prints frames run and drawn since the last frames, one mark each: # drawn, . not)", frames}},
      {"finish", {"(draws the current frame and waits until GL has finished it)", finish}},
      {"scroll", {"NOTCHES [X Y]  (the mouse wheel: NOTCHES above 0 turn it away, up)", scroll}},
      {"background", {"", [](const Args& a) { return callback(true, a); }}},
      {"foreground", {"", [](const Args& a) { return callback(false, a); }}},
      {"quit",
       {"",
        [](const Args& a) {
          if (auto e = noArguments(a); !e.empty()) return e;
          quitting = true;
          return std::string();
        }}},
  };
  return table;
}

// There is no quoting: an argument such as a file name cannot contain a space.
Args split(const std::string& line) {
  std::istringstream in(line);
  Args words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace

void addCommand(const std::string& name, const std::string& usage, Command command) {
  // Adding a name that exists replaces that command, built-in ones included.
  commands()[name] = {usage, std::move(command)};
}

std::vector<std::string> usageLines() {
  std::vector<std::string> out;
  // The map keeps its keys sorted, so the lines come out ordered by command name.
  for (auto& [name, e] : commands()) out.push_back(e.usage.empty() ? name : name + " " + e.usage);
  return out;
}

bool parseFrameSize(const std::string& text, Size& out) {
  size_t x = text.find('x');
  long long w = 0, h = 0;
  // 800x600 splits into 800 and 600. 800x leaves an empty second part and 800x600x2 leaves 600x2,
  // and parseInteger refuses both.
  if (x == std::string::npos || !parseInteger(text.substr(0, x), w) || !parseInteger(text.substr(x + 1), h))
    return false;
  if (w < 16 || h < 16 || w > 16384 || h > 16384) return false;
  out = {static_cast<float>(w), static_cast<float>(h)};
  return true;
}

void frame() {
  // The step below still runs after a quit; advance() and runScript() stop when they next test the
  // flags.
  if (!window::pollEvents()) quitting = interrupted = true;
  Engine& engine = Engine::get();
  // visible keeps its default of true, so a hidden window does not change which frames count as
  // drawn.
  bool drawn = engine.step(kFrame);
  frameMarks += drawn ? '#' : '.';
  // The record stays what a window would draw; --draw-every-frame still sends every frame to GL.
  if (!drawn && window::options().drawEveryFrame) engine.draw();
}

void advance(double seconds) {
  // Rounds to the nearest whole frame: 0.5 s is 30 frames, while 0.005 s is 0.3 of a frame and
  // runs none.
  long frames = std::lround(seconds / kFrame);
  for (long i = 0; i < frames && !quitting; ++i) frame();
}

bool quitRequested() { return quitting; }

std::string runLine(const std::string& raw) {
  // Drops everything from the first # on, even within the arguments of text. Without one, find
  // returns npos and substr keeps the whole line.
  std::string line = raw.substr(0, raw.find('#'));
  Args words = split(line);
  // Blank and comment-only lines count as success.
  if (words.empty()) return "";
  auto it = commands().find(words[0]);
  if (it == commands().end()) return "unknown command " + words[0];
  Args args(words.begin() + 1, words.end());
  return it->second.run(args);
}

// Runs the lines in order and stops at the first error. Returns 0 at the end of the script or
// after a quit, 3 when the script cannot be read or a line fails, and kInterrupted when the event
// queue reported the end.
int runScript(const std::string& path) {
  std::string text;
  if (!readWhole(path, text)) {
    std::fprintf(stderr, "harness: cannot read script %s\n", path.c_str());
    return 3;
  }
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // Catches an interruption from frames run before the script, so that not even its first
    // command starts.
    if (interrupted) {
      std::fprintf(stderr, "%s:%d: interrupted\n", path.c_str(), number);
      return kInterrupted;
    }
    std::string error = runLine(line);
    // A command that succeeded still fails its line if the redraw check has found a fault; the
    // command's own error comes first.
    if (error.empty()) error = Engine::get().getRedrawFault();
    if (!error.empty()) {
      std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), number, error.c_str());
      return 3;
    }
    // Tested ahead of quitting because frame() sets both flags on an interruption, which must not
    // end as a normal quit with 0.
    if (interrupted) {
      std::fprintf(stderr, "%s:%d: interrupted\n", path.c_str(), number);
      return kInterrupted;
    }
    if (quitting) break;
  }
  return 0;
}

}  // namespace engine::harness
