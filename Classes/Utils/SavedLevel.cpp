// Saved level state: parsing, writing, and the check against the level it names.
#include "Utils/SavedLevel.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "Utils/LevelLoader.h"
#include "Utils/Player.h"
#include "Utils/w_utils.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/platform/key_value_store.h"

namespace {

void addStrings(rapidjson::Document& doc, const char* name, const std::vector<std::string>& items) {
  rapidjson::Value array(rapidjson::kArrayType);
  for (const auto& item : items)
    array.PushBack(rapidjson::Value(item, doc.GetAllocator()), doc.GetAllocator());
  doc.AddMember(rapidjson::StringRef(name), array, doc.GetAllocator());
}

// The strings of an array member, in order; other element types and a missing or non-array
// member give nothing. With unique, repeats are dropped (a set of those seen keeps a forged list of
// many words linear).
std::vector<std::string> readStrings(const rapidjson::Value& doc, const char* name, bool unique) {
  std::vector<std::string> out;
  auto member = doc.FindMember(name);
  if (member == doc.MemberEnd() || !member->value.IsArray()) return out;
  std::unordered_set<std::string_view> seen;
  for (const auto& item : member->value.GetArray()) {
    if (!item.IsString()) continue;
    std::string_view text(item.GetString(), item.GetStringLength());
    if (unique && !seen.insert(text).second) continue;
    out.emplace_back(text);
  }
  return out;
}

// True when word takes each letter no more often than the wheel holds it.
bool spelledFrom(std::u32string word, std::u32string letters) {
  if (word.size() > letters.size()) return false;
  std::sort(word.begin(), word.end());
  std::sort(letters.begin(), letters.end());
  return std::includes(letters.begin(), letters.end(), word.begin(), word.end());
}

}  // namespace

std::optional<SavedLevel> SavedLevel::parse(std::string_view text) {
  if (text.size() < kMinLength) return std::nullopt;
  rapidjson::Document doc;
  if (!engine::parseJson(doc, text) || !doc.IsObject()) {
    engine::log("game: saved level is not a JSON object; starting afresh");
    return std::nullopt;
  }
  const rapidjson::Value& root = doc;
  auto path = root.FindMember("path");
  if (path == root.MemberEnd() || !path->value.IsString()) {
    engine::log("game: saved level has no path; starting afresh");
    return std::nullopt;
  }
  SavedLevel saved;
  saved.path.assign(path->value.GetString(), path->value.GetStringLength());
  saved.writtens = readStrings(root, "writtens", false);
  saved.whites = readStrings(root, "whites", true);
  saved.users = readStrings(root, "users", true);
  return saved;
}

std::string SavedLevel::toJson() const {
  rapidjson::Document doc(rapidjson::kObjectType);
  doc.AddMember("path", rapidjson::Value(path, doc.GetAllocator()), doc.GetAllocator());
  addStrings(doc, "writtens", writtens);
  addStrings(doc, "whites", whites);
  addStrings(doc, "users", users);
  rapidjson::StringBuffer text;
  rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(text);
  doc.Accept(writer);
  return std::string(text.GetString(), text.GetSize());
}

void SavedLevel::save(const std::string& key, int32_t counter, int32_t delta) const {
  std::string text = toJson();
  engine::KeyValueStore& store = engine::KeyValueStore::get();
  auto sets = [&] {
    if (counter > 0) LevelLoader::storeCounter(counter);
    store.setString(key, text);
  };
  if (delta != 0) {
    Player::getInstance()->changeCredit(delta, sets);
  } else {
    store.transaction(sets);
  }
}

void SavedLevel::fitTo(const LevelObject& level, const std::function<bool(const std::u32string&)>& isWord) {
  const std::vector<std::u32string>& words = level.keywords;
  std::erase_if(users, [&](const std::string& w) {
    return std::find(words.begin(), words.end(), w_utils::convert_to_w(w)) == words.end();
  });
  const std::u32string letters = words.empty() ? std::u32string() : words.back();
  std::erase_if(whites, [&](const std::string& w) {
    std::u32string word = w_utils::convert_to_w(w);
    bool target = std::find(words.begin(), words.end(), word) != words.end();
    return target || !spelledFrom(word, letters) || !isWord(word);
  });
  if (writtens.size() > words.size()) writtens.resize(words.size());
  // The grid shows a row's own letters, as many as the entry has: the count is what is restored.
  for (size_t i = 0; i < writtens.size(); ++i) {
    size_t shown = w_utils::convert_to_w(writtens[i]).size();
    writtens[i] = w_utils::convert(words[i].substr(0, std::min(shown, words[i].size())));
  }
}
