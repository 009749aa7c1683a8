// The desktop program's command line: what each flag sets, the usage lines and the help text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/geometry.h"

// What the command line asks for.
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

// The usage lines, for a bad command line.
extern const char* const kUsage;

// The error message of a bad command line, "help" or "version" for those flags, or "" when the
// command line is good.
std::string parse(int argc, char** argv, Options& o);
// The usage, every flag, the script commands, the keys and the sandbox scenes.
void printHelp();
