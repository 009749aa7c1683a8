// Device facts and URL opening. xdg-open is started with posix_spawnp and an argument list, so a URL
// never passes through a shell.
#include "engine/platform/device.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/base/event_log.h"
#include "engine/base/log.h"

#ifndef MORVIL_VERSION
#define MORVIL_VERSION "0.0.0"
#endif

extern char** environ;

namespace engine::device {
namespace {

std::mutex mutex;
std::string languageCode;
std::string version = MORVIL_VERSION;
std::atomic<bool> openUrlEnabled{true};

bool startsWithNoCase(const std::string& s, const char* prefix) {
  size_t n = std::strlen(prefix);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// Control characters shown as \xNN so a rejected URL cannot break the log line.
std::string printable(const std::string& s) {
  std::string out;
  for (unsigned char c : s) out += c < 0x20 || c == 0x7f ? format("\\x%02x", c) : std::string(1, char(c));
  return out;
}

#ifdef __EMSCRIPTEN__
// In a browser a page opens in a new tab; noopener keeps it from reaching back into the game's page.
// window.open belongs to the page, so the call runs there whatever thread asks.
bool spawnOpener(const std::string& url) {
  MAIN_THREAD_EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, url.c_str());
  return true;
}
#else
bool spawnOpener(const std::string& url) {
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
#endif

}  // namespace

void setLanguage(std::string code) {
  std::lock_guard lock(mutex);
  languageCode = std::move(code);
}

std::string languageOfLocale(const std::string& locale) {
  std::string code;
  for (char c : locale) {
    if (c == '_' || c == '.' || c == '@' || c == '-') break;
    if (!std::isalpha(static_cast<unsigned char>(c))) return "";
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // ISO 639 codes have two or three letters; "c" and "posix" are not languages.
  return code.size() == 2 || code.size() == 3 ? code : "";
}

std::string language() {
  {
    std::lock_guard lock(mutex);
    if (!languageCode.empty()) return languageCode;
  }
  // The first variable that is set decides, as in setlocale(): LC_ALL=C means C even with LANG set.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    std::string code = languageOfLocale(value);
    return code.empty() ? "en" : code;
  }
  return "en";
}

void setAppVersion(std::string v) {
  std::lock_guard lock(mutex);
  version = std::move(v);
}

std::string appVersion() {
  std::lock_guard lock(mutex);
  return version;
}

bool isOpenableURL(const std::string& url) {
  size_t schemeEnd = startsWithNoCase(url, "https://") ? 8 : startsWithNoCase(url, "http://") ? 7 : 0;
  if (schemeEnd == 0 || url.size() == schemeEnd || url[schemeEnd] == '/') return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

bool openURL(const std::string& url) {
  if (!isOpenableURL(url)) {
    log("device: rejected URL \"%s\"", printable(url).c_str());
    return false;
  }
  events::emit("url", {{"url", url}});
  return openUrlEnabled ? spawnOpener(url) : true;
}

void setOpenUrlEnabled(bool enabled) { openUrlEnabled = enabled; }

}  // namespace engine::device
