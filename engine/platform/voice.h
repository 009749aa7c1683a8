// The platform's voice for announcements. On the desktop it is speech-dispatcher, reached through
// Debian's libspeechd loaded at run time (the game runs on without it); in the browser it is a pair
// of ARIA live regions beside the canvas, which the player's screen reader reads. Until start()
// nothing is spoken.
#pragma once

#include <string>

namespace engine::voice {

// When start() lets the voice speak: always (the player asked), or only while the desktop's screen
// reader is on (checked once, when starting).
enum class When { always, screenReader };

// Starts the voice. The desktop loads the speech library and connects on a thread of its own, so
// a missing library or a slow speech service never holds a frame; failures are logged once.
void start(When when);
// Says what is queued, then stops the voice and lets its thread and library go.
void stop();
// True between start() and stop().
bool isStarted();
// Queues text to be read; assertive drops what is being read first. Nothing before start().
void speak(const std::string& text, bool assertive);
// The language code ("en", "tr") of the texts that follow.
void setLanguage(const std::string& code);
// Sets the one-sentence description of the game's surface (the canvas); nothing on the desktop.
void describeSurface(const std::string& text);
// True when the platform asks for reduced motion (the browser's prefers-reduced-motion).
bool prefersReducedMotion();

// The speech library the desktop loads ("libspeechd.so.2"); tests point it at a stand-in.
void setLibraryForTests(const std::string& path);

}  // namespace engine::voice
