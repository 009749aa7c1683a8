// A Unix socket in the data folder, which is the user's own (mode 0700), made with mode 0600, and
// a listener that also checks the caller's user id: nobody else can raise the window. One line
// asks ("raise"), one line answers ("raised", or "no window"); nothing else is read or done.
#include "engine/platform/desktop/raise_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <thread>

#include "engine/base/log.h"
#include "engine/platform/main_thread.h"
#include "engine/platform/window.h"

namespace engine::raise_socket {
namespace {

constexpr const char* kRequest = "raise";
constexpr const char* kRaised = "raised";
constexpr const char* kNoWindow = "no window";
// How long a start waits for an answer, and the running game for its main thread, which runs at
// least ten times a second even while minimised.
constexpr int kWaitMs = 3000, kMainThreadWaitMs = 2000;

// The socket's address. A data folder path too long for an address is reached through the
// process's own descriptor of the folder, kept open in dirFd.
bool address(const std::string& dir, sockaddr_un& addr, int& dirFd) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  std::string path = dir + kFileName;
  if (path.size() >= sizeof addr.sun_path) {
    dirFd = open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return false;
    path = format("/proc/self/fd/%d/%s", dirFd, kFileName);
    if (path.size() >= sizeof addr.sun_path) return false;
  }
  std::memcpy(addr.sun_path, path.c_str(), path.size());
  return true;
}

// Waits for fd to be ready for events; false on a timeout or an error.
bool await(int fd, short events) {
  pollfd p{fd, events, 0};
  int n = 0;
  while ((n = poll(&p, 1, kWaitMs)) < 0 && errno == EINTR) {
  }
  return n == 1 && (p.revents & events);
}

// Reads one short line (without its end) from fd; "" on a timeout, an error or anything longer.
std::string readLine(int fd) {
  std::string line;
  char c = 0;
  while (line.size() < 16 && await(fd, POLLIN) && read(fd, &c, 1) == 1) {
    if (c == '\n') return line;
    line += c;
  }
  return "";
}

// Writes text and a line end to fd.
void writeLine(int fd, const std::string& text) {
  std::string line = text + "\n";
  const char* p = line.data();
  size_t left = line.size();
  while (left > 0 && await(fd, POLLOUT)) {
    ssize_t n = send(fd, p, left, MSG_NOSIGNAL);
    if (n <= 0) return;
    p += n, left -= static_cast<size_t>(n);
  }
}

bool sameUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

// Raises the window on the main thread and says whether there was one to raise.
bool raiseOnMainThread() {
  auto done = std::make_shared<std::promise<bool>>();
  std::future<bool> raised = done->get_future();
  main_thread::post([done] {
    window::raise();
    if (window::hasWindow()) log("window: brought to the front by another start of the game");
    done->set_value(window::hasWindow());
  });
  return raised.wait_for(std::chrono::milliseconds(kMainThreadWaitMs)) == std::future_status::ready &&
         raised.get();
}

void serve(int listener) {
  for (;;) {
    int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      std::string reason = std::strerror(errno);
      main_thread::post([reason] { log("window: stopped listening for other starts (%s)", reason.c_str()); });
      return;
    }
    if (sameUser(fd) && readLine(fd) == kRequest) writeLine(fd, raiseOnMainThread() ? kRaised : kNoWindow);
    close(fd);
  }
}

}  // namespace

bool listen(const std::string& dir) {
  sockaddr_un addr;
  int dirFd = -1;  // kept open for as long as the address names it
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0 || !address(dir, addr, dirFd)) {
    log("window: cannot listen for other starts of the game in %s", dir.c_str());
    if (fd >= 0) close(fd);
    return false;
  }
  // This process holds the folder's lock, so a socket left there is a dead copy's. Anything else
  // of that name is not ours to remove.
  struct stat st;
  if (lstat(addr.sun_path, &st) == 0 && S_ISSOCK(st.st_mode)) unlink(addr.sun_path);
  mode_t mask = umask(0177);
  bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
  umask(mask);
  if (!bound || ::listen(fd, 4) != 0) {
    log("window: cannot listen for other starts of the game on %s (%s)", addr.sun_path, std::strerror(errno));
    close(fd);
    if (dirFd >= 0) close(dirFd);
    return false;
  }
  std::thread(serve, fd).detach();
  return true;
}

Answer askToRaise(const std::string& dir) {
  sockaddr_un addr;
  int dirFd = -1;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  std::string answer;
  if (fd >= 0 && address(dir, addr, dirFd) &&
      connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) {
    writeLine(fd, kRequest);
    answer = readLine(fd);
  }
  if (fd >= 0) close(fd);
  if (dirFd >= 0) close(dirFd);
  return answer == kRaised ? Answer::raised : answer == kNoWindow ? Answer::noWindow : Answer::none;
}

}  // namespace engine::raise_socket
