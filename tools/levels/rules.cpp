// Level rules shared by generate and check.
#include "rules.h"

#include <algorithm>
#include <map>

#include "text.h"

namespace levels {
namespace {

using Tier = level_ids::Tier;

// Difficulty rises with the wheel, the number of words and their rarity. Easy levels take only
// the commonest words. A six-letter wheel holds at most three words, since four or more stand in
// two columns.
//
// Turkish has too few distinct three- and four-letter wheels of common words, so its easy tier
// leans on five-letter wheels; each shape takes what the tier still has room for.
const std::map<Tier, TierRule> kTurkishRules = {
    {Tier::easy, {{{4, 2, 3}, {3, 2, 3}, {5, 2, 3}}, 1}},
    {Tier::moderate, {{{5, 3, 4}, {4, 3, 4}, {6, 3, 3}}, 2}},
    {Tier::hard, {{{5, 4, 6}, {6, 3, 3}}, 3}},
};

// English has wheels to spare, so every shape gets a fixed share and each tier climbs through
// the wheel sizes: easy from 3 to 5 letters, moderate from 4 to 6, hard from 5 to 6. Easy fills
// its four-letter levels first and opens with the easiest of them (the level the tutorial plays),
// then a short run of three-letter wheels.
const std::map<Tier, TierRule> kEnglishRules = {
    {Tier::easy, {{{4, 2, 3, 134}, {3, 2, 3, 11}, {5, 2, 3, 55}}, 1, 4}},
    {Tier::moderate, {{{4, 3, 4, 60}, {5, 3, 4, 100}, {6, 3, 3, 40}}, 2}},
    {Tier::hard, {{{5, 3, 6, 140}, {6, 3, 3, 60}}, 3}},
};

}  // namespace

bool layoutFits(const std::vector<size_t>& lengths) {
  if (lengths.size() < kMinKeywords || lengths.size() > kMaxKeywords) return false;
  if (lengths.size() <= 3) return true;
  return std::all_of(lengths.begin(), lengths.end(), [](size_t n) { return n <= kMaxColumnWord; });
}

const TierRule& tierRule(const Language& lang, level_ids::Tier tier) {
  const auto& rules = lang.code == 1 ? kTurkishRules : kEnglishRules;
  auto it = rules.find(tier);
  return it != rules.end() ? it->second : rules.at(Tier::hard);
}

bool shapeAllowed(const TierRule& rule, size_t wheel, size_t words) {
  return std::any_of(rule.shapes.begin(), rule.shapes.end(), [&](const LevelShape& s) {
    return s.wheel == wheel && words >= s.minWords && words <= s.maxWords;
  });
}

bool isListWord(const std::u32string& word, const Language& lang) {
  if (word.empty()) return false;
  return std::all_of(word.begin(), word.end(), [&](char32_t c) {
    return lang.upperCase ? isTurkishUpperLetter(c) : isEnglishLetter(c, false);
  });
}

WordList loadWordList(const std::string& path, const Language& lang, std::vector<std::string>& errors) {
  WordList list;
  auto text = readFile(path);
  if (!text) {
    errors.push_back(path + ": cannot be read");
    return list;
  }
  auto lines = splitLines(*text);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string where = path + ":" + std::to_string(i + 1) + ": ";
    auto word = decode(lines[i]);
    if (!word) {
      errors.push_back(where + "not valid UTF-8");
      continue;
    }
    if (!isListWord(*word, lang)) {
      errors.push_back(where + "\"" + lines[i] + "\" is not a " +
                       (lang.upperCase ? "Turkish upper-case" : "lower-case English") + " word");
    } else if (!list.words.insert(*word).second) {
      errors.push_back(where + "\"" + lines[i] + "\" is listed twice");
    } else {
      list.byLetters[letterKey(*word)].push_back(*word);
    }
    list.lines.push_back(*word);
  }
  if (text->find('\r') != std::string::npos) errors.push_back(path + ": has carriage returns");
  return list;
}

void addRetired(WordList& list, const std::string& path, const Language& lang,
                std::vector<std::string>& errors) {
  auto text = readFile(path);
  if (!text) return;
  auto lines = splitLines(*text);
  for (size_t i = 0; i < lines.size(); ++i) {
    auto word = decode(lines[i]);
    if (!word || !isListWord(*word, lang) || list.contains(*word)) {
      errors.push_back(path + ":" + std::to_string(i + 1) + ": is not a word taken out of the list");
    } else if (list.retired.insert(*word).second) {
      list.byLetters[letterKey(*word)].push_back(*word);
    }
  }
}

std::vector<std::u32string> WordList::spelledBy(const std::u32string& wheel) const {
  std::vector<std::u32string> out;
  for (const auto& key : subKeys(wheel, 2)) {
    auto it = byLetters.find(key);
    if (it != byLetters.end()) out.insert(out.end(), it->second.begin(), it->second.end());
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return std::make_pair(a.size(), a) < std::make_pair(b.size(), b);
  });
  return out;
}

Pool loadPool(const std::string& path, const WordList& list, std::vector<std::string>& errors) {
  Pool pool;
  auto text = readFile(path);
  if (!text) {
    errors.push_back(path + ": cannot be read");
    return pool;
  }
  auto lines = splitLines(*text);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string where = path + ":" + std::to_string(i + 1) + ": ";
    size_t space = lines[i].find(' ');
    auto word = decode(lines[i].substr(0, space));
    std::string band = space == std::string::npos ? "" : lines[i].substr(space + 1);
    if (!word || (band != "1" && band != "2" && band != "3")) {
      errors.push_back(where + "is not a word and a band of 1 to 3");
    } else if (!list.contains(*word) && !list.isRetired(*word)) {
      errors.push_back(where + "\"" + encode(*word) + "\" is not in the word list");
    } else if (pool.band.emplace(*word, band[0] - '0').second) {
      pool.rank.emplace(*word, pool.words.size());
      pool.words.push_back(*word);
    }
  }
  return pool;
}

}  // namespace levels
