// Reminder scheduling. Every start replaces the three reminders, so a player who keeps coming
// back keeps pushing them forward.
#include "services/nots.h"

#include "Utils/Localization.h"
#include "engine/base/clock.h"
#include "services/LocalNotification.h"

namespace nots {
namespace {

constexpr int kThreeDays = 259200, kSevenDays = 604800;

// Whole seconds of the engine clock, so a pinned clock also fixes the time of day the reminders
// are counted from.
std::tm engineLocalTime() {
  std::time_t now = static_cast<std::time_t>(engine::clock::nowMicros() / 1000000);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

// Never null: set_local_time_source puts engineLocalTime in place of nullptr, so the call below
// needs no check.
LocalTimeSource localTime = engineLocalTime;

void reschedule(int id, int delay) {
  LocalNotification::cancel(id);
  LocalNotification::show(Localization::getInstance()->localize("NOTIFICATION_TEXT"), delay, id);
}

}  // namespace

int delay_to_first(int hour, int minute, int second) {
  // Seconds to 20:00, negative after it; an hour more reaches 21:00. At 20:58:20 this is -3500,
  // giving 100, still today; a second later 99 is too short, and -3501 + 90000 gives 86499,
  // tomorrow.
  int toEight = (20 - hour) * 3600 - minute * 60 - second;
  return toEight + 3600 < 100 ? toEight + 90000 : toEight + 3600;
}

void set_local_time_source(LocalTimeSource source) { localTime = source ? source : engineLocalTime; }

void set_daily_notification() {
  std::tm now = localTime();
  int d = delay_to_first(now.tm_hour, now.tm_min, now.tm_sec);
  reschedule(1, d);
  reschedule(2, d + kThreeDays);
  reschedule(3, d + kSevenDays);
}

}  // namespace nots
