// The current language, its text tables (visible texts and per-language store keys, asset names
// and path formats), the application mode and the level id lists of the current language.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class Localization {
 public:
  // The process-wide instance, built on first use from the stored "SelectedLanguage".
  static Localization* getInstance();

  // The text of key in the current language; "" for an unknown key.
  std::string localize(std::string key);
  // The text of key in the language of code (1 Turkish, any other English); "" for an unknown key.
  std::string localizeIn(int32_t code, const std::string& key) const;
  // 0 English, 1 Turkish.
  int32_t getLanguageCode() const { return languageCode; }
  // Stores code under "SelectedLanguage", flushes the store and switches language; codes other
  // than 1 mean English and are stored as 0.
  void setLanguageCode(int32_t code);
  // 0 normal play, anything else the level design tool.
  int32_t getAppMode() const { return appMode; }
  // Sets the mode for this run only.
  void setAppMode(int32_t mode) { appMode = mode; }

  // The level ids of the current language, in play order.
  std::vector<int32_t> getEasyLevelIds() const;
  std::vector<int32_t> getModerateLevelIds() const;
  std::vector<int32_t> getHardLevelIds() const;
  // Ids of levels whose files changed since an earlier version.
  std::vector<int32_t> getChangedLevelIds() const;

  // Per language code (0, 1): levels started so far and the language's total of levels.
  std::map<int32_t, std::pair<int32_t, int32_t>> getCurrentLevelsOfLanguages() const;

  // Test hook: rebuilds the instance as a fresh process would, from the store as it is now.
  static void resetForTests();

 private:
  Localization();
  void build();

  int32_t languageCode = 0;
  int32_t appMode = 0;
  std::map<std::string, std::string> englishTable;
  std::map<std::string, std::string> turkishTable;
};
