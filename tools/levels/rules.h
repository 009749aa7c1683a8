// The rules every shipped level keeps, shared by the generator (which builds levels that keep
// them) and the checker (which reports every level that breaks one).
#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

#include "languages.h"

namespace levels {

inline constexpr size_t kMinKeywords = 2;  // the grid's layout table covers 2 to 6 rows (Part 2.6)
inline constexpr size_t kMaxKeywords = 6;
inline constexpr size_t kMinWheel = 2;  // the wheel holds 2 to 6 letters (Part 2.5)
inline constexpr size_t kMaxWheel = 6;
inline constexpr size_t kMaxColumnWord = 5;  // a row in a column of the grid spans at most half of it
inline constexpr size_t kMaxWhitelist = 40;  // keeps every level file small

// True when rows of these lengths (in letters) fit the grid of Part 2.6: the grid is W wide and
// W / 2 high, a box is W / 10 wide, and with 4 to 6 words the rows stand in two columns centred at
// W / 4 and 3 W / 4, so a row there may be at most 5 boxes wide; rows are placed shortest first, so
// with 5 words only the longest one stands alone, centred, below the columns.
bool layoutFits(std::vector<size_t> lengths);

// The word list of one language as the game loads it (Part 3.4).
struct WordList {
  std::vector<std::u32string> lines;
  std::unordered_set<std::u32string> words;
  bool contains(const std::u32string& w) const { return words.count(w) > 0; }
};

// Loads res/words_<dir>.txt; problems (unreadable file, bad UTF-8, empty line, a letter outside
// the language's alphabet and case, a duplicate) are appended to errors as "file: message".
WordList loadWordList(const std::string& path, const LanguageSpec& lang, std::vector<std::string>& errors);

// True when the word holds only letters of the language in its word-list case (English lower
// case, Turkish upper case by Turkish rules).
bool isListWord(const std::u32string& word, const LanguageSpec& lang);

}  // namespace levels
