// The desktop's voice: speech-dispatcher through libspeechd, loaded with dlopen so that the game
// needs neither the library nor the speech service to start. One thread owns the connection: it
// checks the screen reader, loads, connects and then reads the queued texts in order, so a slow
// or missing service never holds a frame.
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/base/log.h"
#include "engine/platform/voice.h"

extern char** environ;

namespace engine::voice {
namespace {

// The few calls of libspeechd the game makes, with the values of its headers (speechd_types.h,
// libspeechd.h); declared here because the library is only looked for at run time.
struct Connection;
constexpr int kModeSingle = 0;       // SPD_MODE_SINGLE
constexpr int kPriorityMessage = 2;  // SPD_MESSAGE: read next, above queued texts
constexpr int kPriorityText = 3;     // SPD_TEXT: read in turn
using OpenFn = Connection* (*)(const char*, const char*, const char*, int);
using SayFn = int (*)(Connection*, int, const char*);
using CancelFn = int (*)(Connection*);
using LanguageFn = int (*)(Connection*, const char*);
using CloseFn = void (*)(Connection*);

struct Library {
  void* handle = nullptr;
  OpenFn open = nullptr;
  SayFn say = nullptr;
  CancelFn cancel = nullptr;
  LanguageFn language = nullptr;
  CloseFn close = nullptr;
};

struct Item {
  std::string text;
  bool assertive = false;
  bool language = false;  // text is a language code to switch to
};

std::mutex mutex;
std::condition_variable wake;
std::deque<Item> queue;
std::thread worker;
bool started = false, stopping = false;
bool silent = false;  // the voice gave up (no screen reader, library or service): texts are dropped
std::string libraryName = "libspeechd.so.2";
std::string language;  // the language of the texts, the first item of a new start

// GNOME keeps the screen reader's switch in this setting; elsewhere there is no such switch and the
// player uses --speak or the accessibility panel.
bool screenReaderOn() {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char program[] = "gsettings", get[] = "get", schema[] = "org.gnome.desktop.a11y.applications",
       key[] = "screen-reader-enabled";
  char* argv[] = {program, get, schema, key, nullptr};
  pid_t pid = 0;
  int err = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string answer;
  char buf[64];
  ssize_t n = 0;
  while (err == 0 && (n = read(out[0], buf, sizeof buf)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || answer.size() > 256) break;
    answer.append(buf, static_cast<size_t>(n));
  }
  close(out[0]);
  if (err != 0) return false;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return answer.rfind("true", 0) == 0;
}

template <typename Fn>
bool resolve(Library& lib, Fn& fn, const char* name) {
  fn = reinterpret_cast<Fn>(dlsym(lib.handle, name));
  return fn != nullptr;
}

bool load(Library& lib, const std::string& name) {
  lib.handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib.handle) {
    const char* why = dlerror();
    log("voice: cannot load %s (%s); announcements are not spoken", name.c_str(), why ? why : "?");
    return false;
  }
  if (resolve(lib, lib.open, "spd_open") && resolve(lib, lib.say, "spd_say") &&
      resolve(lib, lib.cancel, "spd_cancel") && resolve(lib, lib.language, "spd_set_language") &&
      resolve(lib, lib.close, "spd_close"))
    return true;
  log("voice: %s lacks the speech calls; announcements are not spoken", name.c_str());
  dlclose(lib.handle);
  lib.handle = nullptr;
  return false;
}

// Waits for the next item; false once stopping and every queued item is taken.
bool next(Item& item) {
  std::unique_lock lock(mutex);
  wake.wait(lock, [] { return stopping || !queue.empty(); });
  if (queue.empty()) return false;
  item = std::move(queue.front());
  queue.pop_front();
  return true;
}

void giveUp() {
  std::lock_guard lock(mutex);
  silent = true;
  queue.clear();
}

void run(When when, std::string name) {
  if (when == When::screenReader && !screenReaderOn()) return giveUp();
  Library lib;
  if (!load(lib, name)) return giveUp();
  Connection* connection = lib.open("morvil", "announcements", nullptr, kModeSingle);
  if (!connection) {
    log("voice: cannot reach speech-dispatcher; announcements are not spoken");
    giveUp();
  } else {
    std::string applied;
    for (Item item; next(item);) {
      if (item.language) {
        if (item.text != applied) lib.language(connection, item.text.c_str());
        applied = item.text;
        continue;
      }
      if (item.assertive) lib.cancel(connection);
      lib.say(connection, item.assertive ? kPriorityMessage : kPriorityText, item.text.c_str());
    }
    lib.close(connection);
  }
  dlclose(lib.handle);
}

void push(Item item) {
  {
    std::lock_guard lock(mutex);
    if (!started || stopping || silent) return;
    queue.push_back(std::move(item));
  }
  wake.notify_one();
}

}  // namespace

void start(When when) {
  std::unique_lock lock(mutex);
  if (started && !silent) return;
  // A voice that gave up (no screen reader then, say) starts afresh when asked again.
  if (worker.joinable()) {
    lock.unlock();
    worker.join();
    lock.lock();
  }
  started = true;
  stopping = false;
  silent = false;
  // The language set before the start comes first.
  queue.clear();
  if (!language.empty()) queue.push_back({language, false, true});
  worker = std::thread(run, when, libraryName);
}

void stop() {
  {
    std::lock_guard lock(mutex);
    if (!started) return;
    stopping = true;
  }
  wake.notify_one();
  if (worker.joinable()) worker.join();
  std::lock_guard lock(mutex);
  queue.clear();
  started = false;
  stopping = false;
}

bool isStarted() {
  std::lock_guard lock(mutex);
  return started;
}

void speak(const std::string& text, bool assertive) { push({text, assertive, false}); }

void setLanguage(const std::string& code) {
  {
    std::lock_guard lock(mutex);
    language = code;
  }
  push({code, false, true});
}

void describeSurface(const std::string&) {}

bool prefersReducedMotion() { return false; }

void setLibraryForTests(const std::string& path) {
  std::lock_guard lock(mutex);
  libraryName = path;
}

}  // namespace engine::voice
