// A stand-in for libspeechd with the calls the desktop voice makes: it records them, one line each,
// for the voice test to read back through fake_speechd_calls().
#include <mutex>
#include <string>

namespace {

std::mutex mutex;
std::string calls;
int connection = 0;

void note(const std::string& line) {
  std::lock_guard lock(mutex);
  calls += line + "\n";
}

}  // namespace

extern "C" {

void* spd_open(const char* client, const char*, const char*, int mode) {
  note(std::string("open ") + client + " " + std::to_string(mode));
  return &connection;
}

int spd_say(void*, int priority, const char* text) {
  note("say " + std::to_string(priority) + " " + text);
  return 0;
}

int spd_cancel(void*) {
  note("cancel");
  return 0;
}

int spd_set_language(void*, const char* language) {
  note(std::string("language ") + language);
  return 0;
}

void spd_close(void*) { note("close"); }

// Everything called so far; the next call starts a new record.
const char* fake_speechd_calls() {
  static std::string last;
  std::lock_guard lock(mutex);
  last = calls;
  calls.clear();
  return last.c_str();
}
}
