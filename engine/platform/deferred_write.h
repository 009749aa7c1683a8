// File writes put off to the end of the frame: a file changed several times in one frame (the
// launch sets its reminders one by one) is written once, and a write that fails (a full disk, a
// busy store) is tried again after every frame until it succeeds. The engine runs them after every
// frame; leaving the process runs what is left.
#pragma once

#include <functional>
#include <string>

namespace engine::deferred_write {

// Asks for write to run at the end of the frame; asked again under the same key before then, only
// the latest write runs, in the place of the first.
void request(const std::string& key, std::function<void()> write);
// As request, for a write that says whether it succeeded: one that returns false is run again at
// the end of every later frame until it returns true (or a newer write under its key replaces it).
void requestUntilDone(const std::string& key, std::function<bool()> write);
// Runs every pending write now, in the order they were first asked for.
void flush();
// True while a write under key waits.
bool pending(const std::string& key);

}  // namespace engine::deferred_write
