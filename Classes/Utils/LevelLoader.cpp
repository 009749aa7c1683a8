// Level selection by counter. The counter is stored per language under the localized
// "CURRENT_LEVEL_TAG" key and only ever grows.
#include "Utils/LevelLoader.h"

#include <algorithm>
#include <vector>

#include "Utils/FileOperation.h"
#include "Utils/Localization.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/platform/key_value_store.h"

namespace {

std::string counterKey() { return Localization::getInstance()->localize("CURRENT_LEVEL_TAG"); }

}  // namespace

// The counter is copied once. getLevel does not advance playedLevel, so the same loader gives the
// same level again; the next level needs a new loader.
LevelLoader::LevelLoader() { playedLevel = storedCounter(); }

int32_t LevelLoader::storedCounter() { return storedCounter(Localization::getInstance()->getLanguageCode()); }

int32_t LevelLoader::storedCounter(int32_t code) {
  // localizeIn finds the key of the given language, so its counter can be read without switching
  // the game to it.
  const std::string key = Localization::getInstance()->localizeIn(code, "CURRENT_LEVEL_TAG");
  return std::max(0, engine::KeyValueStore::get().getInt(key, 0));
}

int32_t LevelLoader::totalLevelAvailable() const {
  Localization* loc = Localization::getInstance();
  size_t total =
      loc->getEasyLevelIds().size() + loc->getModerateLevelIds().size() + loc->getHardLevelIds().size();
  return static_cast<int32_t>(total);
}

// The remainder picks the tier and the quotient the place in it. For n = 7, 7 % 3 = 1 is moderate
// and 7 / 3 = 2 is its third id; were that id 12, the English path would be
// "levels/en/moderate/level_12.json".
std::string LevelLoader::levelPath(int32_t n) {
  if (n < 0) return {};
  Localization* loc = Localization::getInstance();
  static const char* const kTiers[] = {"easy", "moderate", "hard"};
  std::vector<int32_t> ids = n % 3 == 0   ? loc->getEasyLevelIds()
                             : n % 3 == 1 ? loc->getModerateLevelIds()
                                          : loc->getHardLevelIds();
  size_t position = static_cast<size_t>(n / 3);
  // The limit is the chosen tier's own length, not the total of the three.
  if (position >= ids.size()) return {};
  std::string format = loc->localize("LEVEL_PREFIX");
  return engine::format(format.c_str(), kTiers[n % 3], ids[position]);
}

LevelObject LevelLoader::getLevel(bool keepCounter) {
  std::string path = levelPath(playedLevel);
  if (path.empty()) {
    engine::log("levels: no level at index %d", playedLevel);
    return {};
  }
  // The counter moves on before the file is read, so a level file that cannot be parsed still
  // counts as started and is not offered again.
  if (!keepCounter) storeCounter(playedLevel + 1);
  return levelFromText(FileOperation::readBundledFile(path), path);
}

bool LevelLoader::isLevelPath(const std::string& path) {
  std::string prefix = Localization::getInstance()->localize("LEVEL_PREFIX");
  // Cutting at the first '%' leaves the fixed folder: "levels/en/%s/level_%d.json" becomes
  // "levels/en/". The tier and the number are not checked here.
  prefix = prefix.substr(0, prefix.find('%'));
  return FileOperation::isSafeAssetName(path) && path.starts_with(prefix) && path.ends_with(".json");
}

LevelObject LevelLoader::readLevel(const std::string& path) {
  if (!isLevelPath(path)) {
    engine::log("levels: %s is not a level path", path.c_str());
    return {};
  }
  rapidjson::Document root;
  if (!engine::parseJson(root, FileOperation::readBundledFile(path)) || !root.IsObject()) {
    engine::log("levels: level %s cannot be read", path.c_str());
    return {};
  }
  LevelObject level(root, path);
  if (level.keywords.empty()) engine::log("levels: level %s has no target words", path.c_str());
  return level;
}

LevelObject LevelLoader::levelFromText(const std::string& text, const std::string& path) {
  rapidjson::Document root;
  if (!engine::parseJson(root, text)) {
    engine::log("PARSE FAILED");
    // An empty object gives a record without words that still carries its path as id, whereas
    // readLevel returns a record with no id.
    root.SetObject();
  }
  return LevelObject(root, path);
}

void LevelLoader::storeCounter(int32_t value) { engine::KeyValueStore::get().setInt(counterKey(), value); }
