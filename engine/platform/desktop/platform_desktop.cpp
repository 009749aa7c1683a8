// The desktop (Linux) side of engine/platform/platform.h: a window the game sizes, xdg-open for
// URLs, a WAL store, threads that may wait for each other, a frame loop of the game's own.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "engine/base/log.h"
#include "engine/platform/platform.h"

extern char** environ;

namespace engine::platform {

bool frameFollowsPage() { return false; }

// posix_spawnp with an argument list: a URL never passes through a shell.
bool openUrl(const std::string& url) {
  std::string program = "xdg-open";
  std::string arg = url;
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (err != 0) {
    log("device: cannot start xdg-open: %s", std::strerror(err));
    return false;
  }
  // Reaped on a thread of its own so no zombie is left and the frame never waits for the browser.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

const char* storeJournalMode() { return "WAL"; }

std::string shortestDouble(double v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

bool decodesOnThreads() { return true; }

bool hasThreads() { return true; }

bool hasAssetDirectory(const std::string&) { return true; }

void fetchAssetDirectory(const std::string&) {}

void runLater(double seconds, std::function<void()> fn) {
  std::thread([seconds, fn = std::move(fn)] {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    fn();
  }).detach();
}

void pauseFrames(float) {}

void wakeFrames() {}

void stopFrames() {}

void setSoundOutputRunning(bool) {}

int silenceStderr() {
  std::fflush(stderr);
  int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0) return -1;
  int saved = dup(STDERR_FILENO);
  if (saved >= 0) dup2(null, STDERR_FILENO);
  close(null);
  return saved;
}

void restoreStderr(int saved) {
  if (saved < 0) return;
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
}

}  // namespace engine::platform
