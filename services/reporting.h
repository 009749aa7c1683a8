// How the stand-in services behave and report. On an interactive desktop they act by themselves
// (an ad loads a moment after it is asked for, a purchase goes through); in headless runs and
// tests they wait for harness commands, so runs repeat exactly. Either way their events come from
// a thread of their own, as a phone's clients may deliver them.
#pragma once

#include <functional>
#include <optional>

namespace services {

enum class Mode {
  scripted,   // nothing happens until a harness command or a test says so
  automatic,  // the desktop policy: ads load and purchases succeed after short delays
};

// The mode in force: automatic while a window is shown, scripted otherwise, unless overridden.
Mode mode();
// Overrides the mode (tests); nullopt goes back to the rule above.
void overrideMode(std::optional<Mode> mode);

// Runs fn on a new thread and waits until it is done, so that whatever it posts to the main thread
// is queued when this returns.
void reportNow(std::function<void()> fn);
// Runs fn after `seconds` of wall-clock time, on a thread of its own where the platform has threads.
void reportLater(double seconds, std::function<void()> fn);

}  // namespace services
