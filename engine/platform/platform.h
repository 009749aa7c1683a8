// What the desktop and the browser do differently, behind one small interface. The build compiles
// one of engine/platform/desktop/ and engine/platform/browser/; nothing else asks which it is.
#pragma once

#include <functional>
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
// True where the game may start threads: the desktop, and a browser page with threads (a cross-origin
// isolated one); false in the browser build without threads.
bool hasThreads();
// Runs fn once `seconds` of wall-clock time have passed: on a thread of its own where there are
// threads, else on the main thread between frames.
void runLater(double seconds, std::function<void()> fn);
// True when the asset directory (an image set, "res/2x/") is on hand. Always on the desktop; the
// browser downloads image sets when the screen first needs them.
bool hasAssetDirectory(const std::string& dir);
// Asks for the directory to be downloaded where assets come on demand (once; nothing elsewhere).
// When it has arrived the application hears of it as a frame change, so the set-up runs again.
void fetchAssetDirectory(const std::string& dir);
// Where the platform calls the frames itself (a browser's animation frames), stops calling them
// until input, posted work (wakeFrames), a resize or `seconds` from now, whichever comes first;
// elsewhere nothing: the desktop's loop sleeps on its event queue by itself.
void pauseFrames(float seconds);
// Calls paused frames again; safe from any thread.
void wakeFrames();
// Stops calling frames for good, whatever comes (another tab of the game took over); where the
// platform does not call the frames, nothing.
void stopFrames();
// Where the sound output keeps running (and costing) while silent (a browser's audio context),
// lets it stop while no effect plays and start again for the next; elsewhere nothing.
void setSoundOutputRunning(bool running);
// Sends stderr to /dev/null until restoreStderr, for libraries that talk there on their own;
// returns what restoreStderr needs (-1: nothing was changed).
int silenceStderr();
void restoreStderr(int saved);

}  // namespace engine::platform
