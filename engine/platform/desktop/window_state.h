// The desktop window between runs: its size, position and maximised state in a small file of its
// own in the data folder, read when the game starts in a window and written when it ends.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/window.h"

namespace engine::window_state {

// The file in the data folder that keeps the window.
inline constexpr const char* kFileName = "window.json";

// The placement a window file's text holds; nullopt when the text is damaged or a number absurd.
std::optional<window::Placement> parse(std::string_view text);
// A window file's text for a placement.
std::string format(const window::Placement& placement);
// The placement kept in the data folder dir (ending with '/'); nullopt for none, and (logged once)
// for a damaged or absurd file, which the next save replaces.
std::optional<window::Placement> load(const std::string& dir);
// Replaces the file in dir with the placement; false (logged) when it cannot be written.
bool save(const std::string& dir, const window::Placement& placement);
// Fills in the window options of an interactive run on dir: the placement kept there (the frame
// becomes its size) unless the command line chose a frame, and the game's other windows to keep off.
void restore(window::Options& options, const std::string& dir, bool frameChosen);
// Keeps the window's placement in dir for the next run; nothing without a window.
void remember(const std::string& dir);

}  // namespace engine::window_state
