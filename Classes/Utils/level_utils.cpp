// The match is a plain byte suffix test, so ".../level_7820.json" also matches the id 820: the
// flags already stored on devices were set under that rule.
#include "Utils/level_utils.h"

#include <cstdint>
#include <optional>

#include "Utils/Localization.h"
#include "engine/platform/key_value_store.h"

namespace level_utils {
namespace {

// The store key of the first changed id that levelId matches.
std::optional<std::string> changedKeyOf(const std::string& levelId) {
  for (int32_t id : Localization::getInstance()->getChangedLevelIds()) {
    std::string suffix = std::to_string(id) + ".json";
    if (levelId.ends_with(suffix)) return std::to_string(id) + "LEVEL";
  }
  return std::nullopt;
}

}  // namespace

void validateLevelId(std::string levelId) {
  if (auto key = changedKeyOf(levelId)) engine::KeyValueStore::get().setBool(*key, true);
}

bool isLevelNeedClearance(std::string levelId) {
  auto key = changedKeyOf(levelId);
  if (!key) return false;
  bool seen = engine::KeyValueStore::get().getBool(*key, false);
  validateLevelId(levelId);
  return !seen;
}

}  // namespace level_utils
