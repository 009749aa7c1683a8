// The desktop's stand-ins for the host application's classes behind the host bridge: the
// analytics class, whose four "(I)V" methods append a JSON line to an analytics file, and the
// activity's reminder methods, which keep the pending reminders in a file. Both files are in the
// writable directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace services::host_classes {

// Class paths in the host application's package.
inline constexpr const char* kAnalyticsClass = "org/morvil/game/FabricUtils";
inline constexpr const char* kActivityClass = "org/morvil/game/AppActivity";
// Files in the writable directory.
inline constexpr const char* kAnalyticsFile = "analytics.jsonl";
inline constexpr const char* kRemindersFile = "reminders.json";

// A reminder waiting to be shown.
struct Reminder {
  int id = 0;
  int64_t due = 0;  // seconds since the epoch, by the engine clock
  std::string text;
};

// Registers the analytics and reminder methods with the host bridge (again: restores them).
void install();
// The pending reminders by id; none when the file is missing or unreadable.
std::vector<Reminder> pendingReminders();
// The reminders of a reminders.json text; entries without an integer id are skipped.
std::vector<Reminder> parseReminders(const std::string& text);

}  // namespace services::host_classes
