// Level records. Values of the wrong JSON type (a root that is not an object, a member that is
// not an array, an element that is not a string) are skipped rather than trusted: the JSON
// library would abort on them, and a level path can come back from the saved game.
#include "Utils/LevelObject.h"

#include <algorithm>

#include "Utils/Localization.h"
#include "Utils/w_utils.h"

namespace {

std::string upperAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::vector<std::u32string> wordsOf(const rapidjson::Value& root, const char* member, bool english) {
  std::vector<std::u32string> words;
  if (!root.IsObject()) return words;
  auto it = root.FindMember(member);
  if (it == root.MemberEnd() || !it->value.IsArray()) return words;
  for (const auto& element : it->value.GetArray()) {
    if (!element.IsString()) continue;
    std::string text(element.GetString(), element.GetStringLength());
    words.push_back(w_utils::convert_to_w(english ? upperAscii(std::move(text)) : text));
  }
  // Stable, so words of equal length keep their file order from one run to the next.
  std::stable_sort(words.begin(), words.end(),
                   [](const auto& a, const auto& b) { return a.size() < b.size(); });
  return words;
}

}  // namespace

LevelObject::LevelObject(const rapidjson::Value& root, std::string id) : levelId(std::move(id)) {
  bool english = Localization::getInstance()->getLanguageCode() == 0;
  keywords = wordsOf(root, "keywords", english);
  whitelist = wordsOf(root, "whitelist", english);
}

LevelObject::LevelObject(LevelObject&& other) noexcept { *this = std::move(other); }

LevelObject& LevelObject::operator=(LevelObject&& other) noexcept {
  if (this == &other) return *this;
  keywords = std::move(other.keywords);
  whitelist = std::move(other.whitelist);
  levelId = std::move(other.levelId);
  other.keywords.clear();
  other.whitelist.clear();
  other.levelId.clear();
  return *this;
}
