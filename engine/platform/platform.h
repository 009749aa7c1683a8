// What the desktop and the browser do differently, behind one small interface. The build compiles
// one of engine/platform/desktop/ and engine/platform/browser/; nothing else asks which it is.
#pragma once

#include <string>

namespace engine::platform {

// True where the frame is a page's canvas that the page sizes, not a window the game sizes.
bool frameFollowsPage();
// Hands an already checked http(s) URL to the system's opener; false when none could be started.
bool openUrl(const std::string& url);
// The store's journal mode: WAL on a file system with shared memory, else in memory.
const char* storeJournalMode();
// The shortest decimal text that reads back as the same double.
std::string shortestDouble(double v);
// True where image decoding may run on threads the caller then waits for.
bool decodesOnThreads();
// Sends stderr to /dev/null until restoreStderr, for libraries that talk there on their own;
// returns what restoreStderr needs (-1: nothing was changed).
int silenceStderr();
void restoreStderr(int saved);

}  // namespace engine::platform
