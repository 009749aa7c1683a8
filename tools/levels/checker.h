// `morvil-levels check`: reports every way the shipped word lists, level files and level id lists
// break the game's rules for them (tools/levels/README.md lists them).
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "id_lists.h"
#include "languages.h"
#include "rules.h"

namespace levels {

// The problems of one level file's text in a language, judged against that language's word list:
// its format, words, letters, grid layout and extra words (every other list word the wheel spells).
std::vector<std::string> checkLevelText(std::string_view json, const Language& lang, const WordList& list);

// The problems of a language's id lists (lengths, first ids, changed ids, ranges, repeats).
std::vector<std::string> checkIdLists(const Language& lang, const LanguageIds& ids);

struct CheckOptions {
  std::string resDir;              // holds words_en.txt, words_tr.txt and levels/
  std::string poolDir;             // holds pool_en.txt and pool_tr.txt; empty: no frequency checks
  std::string dataDir;             // holds retired_en.txt and retired_tr.txt; empty: none retired
  bool checkIds = true;            // compare the level tree with the id lists
  std::vector<std::string> files;  // when not empty, check only these level files
  int language = -1;               // language of those files; -1: from an en/ or tr/ folder
};

// Checks and prints one line per problem to out; returns the number of problems.
size_t check(const CheckOptions& options, const std::vector<LanguageIds>& ids, std::ostream& out);

}  // namespace levels
