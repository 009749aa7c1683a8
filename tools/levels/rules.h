// The rules every shipped level keeps, shared by the generator (which builds levels that keep
// them) and the checker (which reports every level that breaks one).
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "languages.h"

namespace levels {

inline constexpr size_t kMinKeywords = 2;  // the grid lays out 2 to 6 rows
inline constexpr size_t kMaxKeywords = 6;
inline constexpr size_t kMinWheel = 2;  // the wheel holds 2 to 6 letters
inline constexpr size_t kMaxWheel = 6;
inline constexpr size_t kMaxColumnWord = 5;    // a row in one of the grid's two columns
inline constexpr size_t kMinTargetLength = 3;  // shorter words are extras, never targets

// True when target words of these lengths (in letters) fit the grid: two or three words stand in
// one centred column and may be as long as the wheel; four to six fill two columns, each a box of
// a fifth of the grid's height per letter, so a word longer than 5 letters would run into the
// other column.
bool layoutFits(const std::vector<size_t>& lengths);

// One shape a level of a tier may have: its wheel size, how many target words it holds and how
// many levels of the tier the generator gives it (0: as many as the tier has room for).
struct LevelShape {
  size_t wheel;
  size_t minWords, maxWords;
  size_t levels = 0;
};

// What a tier allows: the shapes in the order the generator fills them, the least common frequency
// band its target words may come from (1 is the most common), and the wheel size of the level
// that opens the tier's play order (0: none set, the easiest level opens it).
struct TierRule {
  std::vector<LevelShape> shapes;
  int maxBand;
  size_t openingWheel = 0;
};

// The rule of a tier in a language (the changed list reads as hard).
const TierRule& tierRule(const Language& lang, level_ids::Tier tier);

// True when a level with this wheel size and number of target words has a shape the rule allows.
bool shapeAllowed(const TierRule& rule, size_t wheel, size_t words);

// The word list of one language as the game loads it.
struct WordList {
  std::vector<std::u32string> lines;
  std::unordered_set<std::u32string> words;
  std::unordered_map<std::u32string, std::vector<std::u32string>> byLetters;  // letter key -> words
  // Words the review took out of the list that shipped levels still hold as extras: spelled by
  // wheels, so generated whitelists keep them, but not in the list (the game refuses them).
  std::unordered_set<std::u32string> retired;
  bool contains(const std::u32string& w) const { return words.count(w) > 0; }
  bool isRetired(const std::u32string& w) const { return retired.count(w) > 0; }
  // Every word of the list of at least two letters that the wheel's letters spell, by length.
  std::vector<std::u32string> spelledBy(const std::u32string& wheel) const;
};

// Loads res/words_<dir>.txt; problems (unreadable file, bad UTF-8, empty line, a letter outside
// the language's alphabet and case, a duplicate) are appended to errors as "file: message".
WordList loadWordList(const std::string& path, const Language& lang, std::vector<std::string>& errors);

// Adds the retired words of tools/levels/data/retired_<dir>.txt at path to the list; a missing
// file adds none. Lines that are not list words, or are in the list, are appended to errors.
void addRetired(WordList& list, const std::string& path, const Language& lang,
                std::vector<std::string>& errors);

// True when the word holds only letters of the language in its word-list case (English lower
// case, Turkish upper case by Turkish rules).
bool isListWord(const std::u32string& word, const Language& lang);

// The candidate target words of a language, most common first, each with its frequency band.
struct Pool {
  std::vector<std::u32string> words;
  std::unordered_map<std::u32string, int> band;  // word -> 1 (most common), 2 or 3
  std::unordered_map<std::u32string, size_t> rank;
};

// Loads tools/levels/data/pool_<dir>.txt (lines "word band"); a word the list lacks (unless
// retired: the pools are made from the lists as they were before the review), or a line
// that is not a word and a band, is appended to errors.
Pool loadPool(const std::string& path, const WordList& list, std::vector<std::string>& errors);

}  // namespace levels
