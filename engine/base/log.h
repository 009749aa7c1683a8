// Diagnostic logging with printf-style formatting. Lines go to standard error and to any sinks
// installed (the harness's event log is one).
#pragma once

#include <functional>
#include <string>

namespace engine {

// printf-style formatting into a std::string.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Writes one diagnostic line ("subsystem: message" by convention).
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Writes one diagnostic line once per process; later calls with the same text are dropped.
void logOnce(const std::string& line);

using LogSink = std::function<void(const std::string& line)>;
// Adds a receiver of every log line; returns its id for removeLogSink.
int addLogSink(LogSink sink);
void removeLogSink(int id);
// Silences or restores the copy on standard error (tests that provoke errors use it).
void setLogToStderr(bool enabled);

}  // namespace engine
