// The fixed numbers of each language's levels; the generator and the checker share them.
#include "languages.h"

namespace levels {

// Built once, on the first call, and never changed afterwards, so a reference to an entry stays
// good for the rest of the run; the generator keeps one. The position of an entry must equal its
// code, since languageByCode indexes by it.
const std::vector<Language>& languages() {
  static const std::vector<Language> all = {
      {.code = 0,
       .dir = "en",
       .perTier = 200,
       .minId = 10,
       .maxId = 20591,
       .firstIds = {{{820, 657, 1553, 1994, 2026, 8690, 20591, 19152, 7157, 7114},
                     {12645, 1013, 3401, 17003, 13194, 2016, 18149, 19453, 7164, 7119},
                     {2322, 4627, 5746, 7050, 8258, 8605, 20579, 1817, 1977, 7434}}},
       .changedIds = {12645, 2322, 1013, 4627, 820, 9470},
       .upperCase = false,
       .maxUses = 2},
      {.code = 1,
       .dir = "tr",
       .perTier = 600,
       .minId = 2,
       .maxId = 57030,
       .firstIds = {{{1392, 18459, 7330, 5475, 6562, 16503, 16246, 12489, 10360, 3295},
                     {1463, 15092, 13540, 12588, 18809, 6728, 2060, 19358, 15065, 4666},
                     {1334, 14811, 15054, 6292, 15217, 5189, 8884, 8147, 15416, 9149}}},
       .changedIds = {13540, 10775},
       .upperCase = true,
       .maxUses = 4},
  };
  return all;
}

// Maps code to index 0 or 1, so codes such as -1 or 7 cannot read past the list.
const Language& languageByCode(int code) { return languages()[code == 1 ? 1 : 0]; }

std::string tierName(level_ids::Tier tier) {
  switch (tier) {
    case level_ids::Tier::easy:
      return "easy";
    case level_ids::Tier::moderate:
      return "moderate";
    case level_ids::Tier::hard:
      return "hard";
    case level_ids::Tier::changed:
      return "changed";
  }
  return "";
}

std::string retiredPath(const std::string& dataDir, const Language& lang) {
  return dataDir + "/retired_" + lang.dir + ".txt";
}

std::string levelPath(const std::string& levelsDir, const Language& lang, level_ids::Tier tier, int32_t id) {
  return levelsDir + "/" + lang.dir + "/" + tierName(tier) + "/level_" + std::to_string(id) + ".json";
}

// Compares the decimal forms from the end. With changedId 820, id 10820 gives true, while 820
// itself, 8201 and 20 give false. The size test comes first because a.size() - b.size() is
// unsigned and would wrap for a shorter id.
bool shadowsChangedId(int32_t id, int32_t changedId) {
  if (id == changedId) return false;
  std::string a = std::to_string(id);
  std::string b = std::to_string(changedId);
  return a.size() > b.size() && a.compare(a.size() - b.size(), b.size(), b) == 0;
}

}  // namespace levels
