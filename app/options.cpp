/*
 * Turns the command line into an Options value and prints the help text. Parsing walks the
 * arguments once from left to right, writing each setting as it is met and stopping at the first
 * problem, then checks the combinations of flags once all are known. Result, help request and
 * error share one returned string, so a caller has to compare it with "help" and "version" before
 * showing it as an error. The help text is part fixed and part asked from the harness and the
 * sandbox when it is printed.
 */
#include "options.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "engine/base/numbers.h"
#include "engine/harness/harness.h"
#include "engine/harness/sandbox.h"

// The extern declaration in options.h gives this constant external linkage; without that include,
// a const at namespace scope would be visible in this file alone.
const char* const kUsage =
    "usage: morvil [--frame WxH] [--lang en|tr] [--data-dir DIR] [--assets DIR] [--seed N]\n"
    "              [--headless] [--script FILE] [--events FILE] [--clock-us N] [--app-mode N]\n"
    "              [--sandbox NAME] [--draw-every-frame] [--check-redraw] [--skip-splash] [--speak]\n"
    "       morvil [--data-dir DIR] --export-progress FILE | --import-progress FILE\n"
    "       morvil --help | -h | --version\n";

void printHelp() {
  // kUsage already ends in a newline, so the one added here leaves a blank line before the flags.
  std::printf("%s\n", kUsage);
  // This literal is itself the printf format: a percent sign added to the text must be written
  // twice.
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

// Settings read before an error stay in o, so its contents count only when "" comes back. A flag
// given twice keeps the last value. Every error message contains a space, so none can be mistaken
// for "help" or "version".
std::string parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    // A std::string makes the comparisons below, std::find's included, compare text and not
    // pointers.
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
    // Returns at once, so what follows is not looked at: "--help --bogus" gives the help, "--bogus
    // --help" the unknown flag error.
    if (flag == "--help" || flag == "-h") return "help";
    if (flag == "--version") return "version";
    if (flag == "--export-progress" || flag == "--import-progress") {
      // An empty name is refused because an empty string in Options means that the flag was not
      // given.
      if (i + 1 >= argc || !*argv[i + 1]) return flag + " needs a file name";
      (flag == "--export-progress" ? o.exportProgress : o.importProgress) = argv[++i];
      continue;
    }
    // A new flag with a value needs an entry here and a branch below; with the entry alone it ends
    // in the last else as unknown.
    static const char* kValued[] = {"--frame",  "--lang",   "--data-dir", "--assets",   "--seed",
                                    "--script", "--events", "--clock-us", "--app-mode", "--sandbox"};
    // Checked before the value is taken, so a mistyped flag at the end is called unknown and not
    // short of a value.
    if (std::find(std::begin(kValued), std::end(kValued), flag) == std::end(kValued))
      return "unknown flag " + flag;
    if (i + 1 >= argc) return flag + " needs a value";
    // The next argument is taken whatever it looks like: "--seed --headless" fails as a bad seed.
    std::string value = argv[++i];
    long long n = 0;
    if (flag == "--frame") {
      if (!engine::harness::parseFrameSize(value, o.frame))
        return "bad --frame " + value + " (expected WxH, e.g. 540x960)";
      // Set even for 540x960, which the size alone could not tell from the default.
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
      // The range is that of uint32_t: 4294967295 passes, while 4294967296 would become 0 in the
      // cast.
      if (!engine::parseInteger(value, n) || n < 0 || n > 0xffffffffLL) return "bad --seed " + value;
      // The field is optional, so a seed of 0 differs from no seed.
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
      // Negative modes are accepted; the bounds keep the cast to int exact.
      if (!engine::parseInteger(value, n) || n < INT32_MIN || n > INT32_MAX) return "bad --app-mode " + value;
      o.appMode = static_cast<int>(n);
    } else if (flag == "--sandbox") {
      o.sandbox = value;
    } else {
      return "unknown flag " + flag;
    }
  }
  // These checks wait for the end of the loop so that the order of the flags does not matter.
  if (!o.script.empty() && !o.headless) return "--script needs --headless";
  if (o.headless && o.script.empty()) return "--headless needs --script";
  if (!o.exportProgress.empty() && !o.importProgress.empty())
    return "--export-progress and --import-progress cannot go together";
  return "";
}
