// What the device tells the game about itself (language, application version) and the one thing the
// game asks of it (open a web page).
#pragma once

#include <string>

namespace engine::device {

// Sets the device language ("en", "tr"); "" goes back to the environment's language.
void setLanguage(std::string code);
// The language set, else the language of LC_ALL / LC_MESSAGES / LANG ("tr_TR.UTF-8" -> "tr"), else "en".
std::string language();
// The language part of a locale name ("tr_TR.UTF-8" -> "tr"); "" for C, POSIX or a malformed name.
std::string languageOfLocale(const std::string& locale);

// Sets the application version text.
void setAppVersion(std::string version);
// The application version text (the build's version unless set).
std::string appVersion();

// True for an http:// or https:// URL with a host and no spaces or control characters.
bool isOpenableURL(const std::string& url);
// Emits a "url" event for an openable URL and starts xdg-open on it; false for a rejected URL or a
// failed start.
bool openURL(const std::string& url);
// Turns starting xdg-open on or off (headless runs and tests turn it off; the event is still written).
void setOpenUrlEnabled(bool enabled);

}  // namespace engine::device
