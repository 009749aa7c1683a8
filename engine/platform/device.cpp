// Device facts and URL opening: a URL is checked here, then handed to the platform's opener.
#include "engine/platform/device.h"

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/base/event_log.h"
#include "engine/base/log.h"
#include "engine/platform/platform.h"

#ifndef MORVIL_VERSION
#define MORVIL_VERSION "0.0.0"
#endif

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
  return openUrlEnabled ? platform::openUrl(url) : true;
}

void setOpenUrlEnabled(bool enabled) { openUrlEnabled = enabled; }

}  // namespace engine::device
