// The event log of --events: one JSON object per line for each thing that happens (scene changes,
// sounds, host calls, URLs, log lines, service events), each stamped with the game clock.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine::events {

using Value = std::variant<std::string, long long, double, bool, std::vector<std::string>>;
using Fields = std::vector<std::pair<std::string, Value>>;

// Starts writing to path (truncated); false when it cannot be opened.
bool open(const std::string& path);
// Stops writing and closes the file; false when any line could not be written (a full disk).
bool close();
// True while an event file is open.
bool enabled();
// Writes {"type": type, "t": game seconds, ...fields}; does nothing when no file is open.
void emit(std::string_view type, const Fields& fields = {});

}  // namespace engine::events
