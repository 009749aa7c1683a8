// Reminder notifications through the host activity: schedule one by id after a delay, cancel one
// by id. What the host shows is its own business.
#pragma once

#include <string>

class LocalNotification {
 public:
  // Asks the host to show `text` after `delaySeconds`, under `id`.
  static void show(const std::string& text, int delaySeconds, int id);
  // Asks the host to drop the pending notification `id`.
  static void cancel(int id);
};
