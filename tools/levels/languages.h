// What the game fixes about each language's levels: list lengths, id ranges, the first ids of every
// tier and the changed ids; and the folder and file names of the level tree.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Utils/level_ids.h"

namespace levels {

inline constexpr std::array<level_ids::Tier, 3> kTiers = {level_ids::Tier::easy, level_ids::Tier::moderate,
                                                          level_ids::Tier::hard};

struct Language {
  int code = 0;        // language code of the game: 0 English, 1 Turkish
  std::string dir;     // folder under levels/ and suffix of words_XX.txt
  size_t perTier = 0;  // length of each of the three tier lists
  int32_t minId = 0;   // smallest and largest level id, both allowed
  int32_t maxId = 0;
  std::array<std::vector<int32_t>, 3> firstIds;  // the ids each tier list must begin with
  std::vector<int32_t> changedIds;               // the changed list, exactly
  bool upperCase = false;  // level words in upper case (Turkish) or lower case (English)
  size_t maxUses = 0;      // the most levels of the language a target word may appear in
};

// The two languages, English first.
const std::vector<Language>& languages();

// The language of code 0 or 1 (every other code reads as English, as in the game).
const Language& languageByCode(int code);

// "easy", "moderate", "hard" or "changed".
std::string tierName(level_ids::Tier tier);

// "<levels>/<dir>/<tier>/level_<id>.json".
std::string levelPath(const std::string& levelsDir, const Language& lang, level_ids::Tier tier, int32_t id);

// "<dataDir>/retired_<dir>.txt": the words the review took out of the language's list.
std::string retiredPath(const std::string& dataDir, const Language& lang);

// True when a level path for id would also match changedId, since a changed level is matched by
// the end of its path (the decimal form of id ends with the changed id's), without being that id.
bool shadowsChangedId(int32_t id, int32_t changedId);

}  // namespace levels
