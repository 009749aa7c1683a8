// Logging: formatted lines fanned out to stderr and the installed sinks.
#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>

namespace engine {
namespace {

// Formats printf-style text and hands each finished line to stderr and the registered sinks. One
// shared state holds the sinks, the lines already logged once and the stderr switch, and its mutex
// covers every access to them. Sinks are called after the lock is released, so they may add or
// remove sinks themselves.
struct LogState {
  std::mutex mutex;  // log lines may come from service threads
  std::map<int, LogSink> sinks;
  std::set<std::string> once;
  int nextId = 1;
  bool toStderr = true;
};

// Built on first use, so logging works even from another file's static initialisers.
LogState& state() {
  static LogState s;
  return s;
}

std::string vformat(const char* fmt, va_list args) {
  va_list copy;
  // The measuring pass uses up its argument list, so the writing pass needs one of its own.
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  if (n <= 0) return {};
  std::string out(static_cast<size_t>(n), '\0');
  std::vsnprintf(out.data(), out.size() + 1, fmt, args);
  return out;
}

void emit(const std::string& line) {
  LogState& s = state();
  std::map<int, LogSink> sinks;
  {
    std::lock_guard lock(s.mutex);
    if (s.toStderr) std::fprintf(stderr, "%s\n", line.c_str());
    // Since a copy is called, a sink removed by another thread meanwhile may still receive this
    // line.
    sinks = s.sinks;
  }
  for (auto& [id, sink] : sinks) sink(line);
}

}  // namespace

std::string format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string out = vformat(fmt, args);
  va_end(args);
  return out;
}

void log(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string line = vformat(fmt, args);
  va_end(args);
  emit(line);
}

void logOnce(const std::string& line) {
  {
    std::lock_guard lock(state().mutex);
    // The lock's scope ends before emit(), which takes the same mutex.
    if (!state().once.insert(line).second) return;
  }
  emit(line);
}

int addLogSink(LogSink sink) {
  std::lock_guard lock(state().mutex);
  // Ids are not reused, so a stale one cannot remove a newer sink.
  int id = state().nextId++;
  state().sinks[id] = std::move(sink);
  return id;
}

void removeLogSink(int id) {
  std::lock_guard lock(state().mutex);
  state().sinks.erase(id);
}

void setLogToStderr(bool enabled) {
  std::lock_guard lock(state().mutex);
  state().toStderr = enabled;
}

}  // namespace engine
