// The headless harness: runs a script of commands against the running game, one per line, with
// fixed 1/60 s frames. Games and services add commands of their own.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine::harness {

using Args = std::vector<std::string>;
// A command returns "" on success, or a message saying why it could not run.
using Command = std::function<std::string(const Args& args)>;

// Adds (or replaces) a script command; usage is one line for --help.
void addCommand(const std::string& name, const std::string& usage, Command command);
// "name usage" lines of every command, for --help.
std::vector<std::string> usageLines();

// Exit code of a run stopped by Ctrl-C or SIGTERM, as shells report an interrupted command.
constexpr int kInterrupted = 130;

// Runs the script file; returns 0 when it ends or quits, 3 (with a message naming the line on
// stderr) when a command cannot run or the file cannot be read, kInterrupted when the process
// was asked to stop.
int runScript(const std::string& path);
// Runs one script line; "" or an error message.
std::string runLine(const std::string& line);
// True once `quit` ran or the process was asked to stop.
bool quitRequested();

// Advances the game by whole fixed frames covering seconds.
void advance(double seconds);
// One fixed frame.
void frame();
// Parses a frame size "WxH" in whole pixels, each side 16 to 16384; false otherwise.
bool parseFrameSize(const std::string& text, Size& out);

}  // namespace engine::harness
