// Level selection by counter. The counter is stored per language under the localized
// "CURRENT_LEVEL_TAG" key and only ever grows.
#include "Utils/LevelLoader.h"

#include <algorithm>
#include <vector>

#include "Utils/FileOperation.h"
#include "Utils/Localization.h"
#include "engine/base/log.h"
#include "engine/platform/key_value_store.h"

namespace {

std::string counterKey() { return Localization::getInstance()->localize("CURRENT_LEVEL_TAG"); }

}  // namespace

LevelLoader::LevelLoader() {
  playedLevel = std::max(0, engine::KeyValueStore::get().getInt(counterKey(), 0));
}

int32_t LevelLoader::totalLevelAvailable() const {
  Localization* loc = Localization::getInstance();
  size_t total =
      loc->getEasyLevelIds().size() + loc->getModerateLevelIds().size() + loc->getHardLevelIds().size();
  return static_cast<int32_t>(total);
}

std::string LevelLoader::levelPath(int32_t n) {
  if (n < 0) return {};
  Localization* loc = Localization::getInstance();
  static const char* const kTiers[] = {"easy", "moderate", "hard"};
  std::vector<int32_t> ids = n % 3 == 0   ? loc->getEasyLevelIds()
                             : n % 3 == 1 ? loc->getModerateLevelIds()
                                          : loc->getHardLevelIds();
  size_t position = static_cast<size_t>(n / 3);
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
  if (!keepCounter) engine::KeyValueStore::get().setInt(counterKey(), playedLevel + 1);
  rapidjson::Document root;
  std::string text = FileOperation::readBundledFile(path);
  if (root.Parse(text.data(), text.size()).HasParseError()) {
    engine::log("PARSE FAILED");
    root.SetObject();
  }
  return LevelObject(root, path);
}
