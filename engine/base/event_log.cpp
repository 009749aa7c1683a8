// Event log writer. Lines are flushed as written so a crash still leaves a readable log.
#include "engine/base/event_log.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <mutex>

#include "engine/base/clock.h"
#include "engine/base/log.h"

namespace engine::events {
namespace {

// Writes events as lines of JSON to a single file, held in globals that one mutex guards. While
// the file is open, a sink in the logger sends every log line back through emit() as an event of
// its own. The mutex is not recursive, so code that holds it must not log.
std::mutex mutex;  // services may emit from their own threads
FILE* file = nullptr;
bool writeFailed = false;
int sinkId = 0;

struct ValueWriter {
  rapidjson::Writer<rapidjson::StringBuffer>& w;
  void operator()(const std::string& s) { w.String(s.c_str(), static_cast<rapidjson::SizeType>(s.size())); }
  void operator()(long long v) { w.Int64(v); }
  void operator()(double v) { w.Double(v); }
  void operator()(bool v) { w.Bool(v); }
  void operator()(const std::vector<std::string>& list) {
    w.StartArray();
    for (const auto& s : list) (*this)(s);
    w.EndArray();
  }
};

}  // namespace

bool open(const std::string& path) {
  // Comes before the lock because close() takes the same mutex. It also ends any earlier log,
  // whose write result is dropped here.
  close();
  std::lock_guard lock(mutex);
  file = std::fopen(path.c_str(), "w");
  if (!file) return false;
  writeFailed = false;
  sinkId = addLogSink([](const std::string& line) { emit("log", {{"text", line}}); });
  return true;
}

bool close() {
  // Sink ids start at 1, so 0 means none is installed and a repeated close skips this.
  if (sinkId) removeLogSink(std::exchange(sinkId, 0));
  std::lock_guard lock(mutex);
  if (file && std::fclose(std::exchange(file, nullptr)) != 0) writeFailed = true;
  // Reports the failure once and clears it; closing with nothing open returns true.
  return !std::exchange(writeFailed, false);
}

bool enabled() {
  std::lock_guard lock(mutex);
  return file != nullptr;
}

void emit(std::string_view type, const Fields& fields) {
  std::lock_guard lock(mutex);
  if (!file) return;
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
  w.StartObject();
  w.Key("type");
  w.String(type.data(), static_cast<rapidjson::SizeType>(type.size()));
  w.Key("t");
  w.Double(clock::gameSeconds());
  for (const auto& [key, value] : fields) {
    w.Key(key.c_str());
    std::visit(ValueWriter{w}, value);
  }
  w.EndObject();
  // A failure is only remembered for close() to return; logging it here would re-enter emit() and
  // block on the held mutex.
  if (std::fprintf(file, "%s\n", buffer.GetString()) < 0 || std::fflush(file) != 0) writeFailed = true;
}

}  // namespace engine::events
