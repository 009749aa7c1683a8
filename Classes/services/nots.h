// The reminder notifications scheduled at every start: the next 21:00 local time, three days
// after it and seven days after it.
#pragma once

#include <ctime>

namespace nots {

// Cancels and schedules again reminders 1, 2 and 3 from the engine clock and local time.
void set_daily_notification();
// Seconds from the local time of day (hour, minute, second) to the reminder of id 1: 21:00:00
// today, or tomorrow when today's is less than 100 s away or past.
int delay_to_first(int hour, int minute, int second);
// The local time of day set_daily_notification uses (tests replace it); nullptr restores the
// engine clock with the process's time zone.
using LocalTimeSource = std::tm (*)();
void set_local_time_source(LocalTimeSource source);

}  // namespace nots
