// Script commands that drive the stand-in services in headless runs: ads becoming ready, rewards
// and video endings, purchase outcomes, and the list of pending reminders.
#pragma once

namespace services {

// Adds the "ad", "purchase" and "reminders" commands to the harness.
void registerHarnessCommands();

}  // namespace services
