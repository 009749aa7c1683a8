// The level id lists of a language: made by the generator, written as C++ into
// Classes/Utils/level_ids_data.cpp, and read back from level_ids::get by the checker.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "languages.h"

namespace levels {

struct LanguageIds {
  int code = 0;
  std::array<std::vector<int32_t>, 3> tiers;  // easy, moderate, hard, in play order
  std::vector<int32_t> changed;
};

// The lists the generator gives a language: each tier begins with the ids the game fixes; then
// the changed ids and the two ends of the id range that no tier holds yet, one tier after the
// other; then ids drawn from a fixed-seed generator, never one that shadows a changed id.
LanguageIds makeIds(const Language& lang);

// The lists compiled into this program (level_ids::get).
LanguageIds builtinIds(const Language& lang);

// The source of level_ids_data.cpp for the languages, English first.
std::string formatIdsSource(const std::vector<LanguageIds>& languages);

}  // namespace levels
