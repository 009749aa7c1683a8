// One copy of the game per data folder: a second start finds the first one's window through a
// socket in that folder and asks it to come to the front.
#pragma once

#include <string>

namespace engine::raise_socket {

// The socket's name in the data folder.
inline constexpr const char* kFileName = "window.sock";

// Listens on the socket in the data folder dir (ending with '/'), which this process has locked:
// a request from a process of the same user brings the window to the front on the main thread.
// False (logged) when the socket cannot be made.
bool listen(const std::string& dir);
// What the copy of the game that runs on a data folder answered.
enum class Answer {
  raised,    // its window is in front now
  noWindow,  // it runs without a window
  none,      // nobody listens there (a headless run, an older game), or no answer came in time
};

// Asks the copy of the game that runs on dir to bring its window to the front.
Answer askToRaise(const std::string& dir);

}  // namespace engine::raise_socket
