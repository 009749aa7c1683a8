// Level rules shared by generate and check.
#include "rules.h"

#include <algorithm>

#include "text.h"

namespace levels {

bool layoutFits(std::vector<size_t> lengths) {
  if (lengths.size() < kMinKeywords || lengths.size() > kMaxKeywords) return false;
  std::sort(lengths.begin(), lengths.end());
  size_t inColumns = lengths.size() <= 3 ? 0 : (lengths.size() == 5 ? 4 : lengths.size());
  for (size_t i = 0; i < inColumns; ++i) {
    if (lengths[i] > kMaxColumnWord) return false;
  }
  return true;
}

bool isListWord(const std::u32string& word, const LanguageSpec& lang) {
  if (word.empty()) return false;
  return std::all_of(word.begin(), word.end(), [&](char32_t c) {
    return lang.upperCase ? isTurkishUpperLetter(c) : isEnglishLetter(c, false);
  });
}

WordList loadWordList(const std::string& path, const LanguageSpec& lang, std::vector<std::string>& errors) {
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
    }
    list.lines.push_back(*word);
  }
  if (text->find('\r') != std::string::npos) errors.push_back(path + ": has carriage returns");
  return list;
}

}  // namespace levels
