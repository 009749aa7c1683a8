// The saved state of the level in play: one pretty-printed JSON object per language in the
// key-value store, rewritten after every change and read back when a game screen is built.
#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>

#include "GameScene.h"
#include "SecretWordsView.h"
#include "Utils/FileOperation.h"
#include "Utils/Localization.h"
#include "Utils/level_utils.h"
#include "Utils/w_utils.h"
#include "engine/base/log.h"
#include "engine/platform/key_value_store.h"

namespace {

std::string stateKey() { return Localization::getInstance()->localize("GS_GAMEDATA"); }

void addStrings(rapidjson::Document& doc, const char* name, const std::vector<std::string>& items) {
  rapidjson::Value array(rapidjson::kArrayType);
  for (const auto& item : items)
    array.PushBack(rapidjson::Value(item, doc.GetAllocator()), doc.GetAllocator());
  doc.AddMember(rapidjson::StringRef(name), array, doc.GetAllocator());
}

// The strings of an array member, in order; other element types and a missing or non-array
// member give nothing. With unique, repeats are dropped.
std::vector<std::string> readStrings(const rapidjson::Value& doc, const char* name, bool unique) {
  std::vector<std::string> out;
  auto member = doc.FindMember(name);
  if (member == doc.MemberEnd() || !member->value.IsArray()) return out;
  for (const auto& item : member->value.GetArray()) {
    if (!item.IsString()) continue;
    std::string text(item.GetString(), item.GetStringLength());
    if (unique && std::find(out.begin(), out.end(), text) != out.end()) continue;
    out.push_back(std::move(text));
  }
  return out;
}

// A saved path must name a level file of the current language, nothing else in the assets.
bool isLevelAsset(const std::string& path) {
  std::string prefix = Localization::getInstance()->localize("LEVEL_PREFIX");
  prefix = prefix.substr(0, prefix.find('%'));
  return FileOperation::isSafeAssetName(path) && path.starts_with(prefix) && path.ends_with(".json");
}

// The level a saved path names, or an empty record (with the reason logged) when it cannot be played.
LevelObject readSavedLevel(const rapidjson::Document& state) {
  auto path = state.FindMember("path");
  if (path == state.MemberEnd() || !path->value.IsString()) {
    engine::log("game: saved level has no path; starting afresh");
    return {};
  }
  std::string levelId = path->value.GetString();
  if (!isLevelAsset(levelId)) {
    engine::log("game: saved path %s is not a level; starting afresh", levelId.c_str());
    return {};
  }
  std::string text = FileOperation::readBundledFile(levelId);
  rapidjson::Document file;
  file.Parse(text.data(), text.size());
  if (file.HasParseError() || !file.IsObject()) {
    engine::log("game: saved level %s cannot be read; starting afresh", levelId.c_str());
    return {};
  }
  LevelObject level(file, levelId);
  if (level.keywords.empty())
    engine::log("game: saved level %s has no target words; starting afresh", levelId.c_str());
  return level;
}

}  // namespace

void GameScene::saveGame() {
  SecretWordsView* view = grid();
  if (!view) return;
  rapidjson::Document doc(rapidjson::kObjectType);
  doc.AddMember("path", rapidjson::Value(level.levelId, doc.GetAllocator()), doc.GetAllocator());
  addStrings(doc, "writtens", view->getSavedState());
  addStrings(doc, "whites", whites);
  addStrings(doc, "users", users);
  rapidjson::StringBuffer text;
  rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(text);
  doc.Accept(writer);
  engine::KeyValueStore::get().setString(stateKey(), text.GetString());
}

std::string GameScene::loadSavedData() { return engine::KeyValueStore::get().getString(stateKey(), "{}"); }

bool GameScene::resumeLevel(const std::string& saved, std::vector<std::u32string>& written) {
  rapidjson::Document state;
  state.Parse(saved.data(), saved.size());
  if (state.HasParseError() || !state.IsObject()) {
    engine::log("game: saved level is not a JSON object; starting afresh");
    return false;
  }
  LevelObject resumed = readSavedLevel(state);
  if (resumed.keywords.empty()) return false;
  level = std::move(resumed);
  whites = readStrings(state, "whites", true);
  users = readStrings(state, "users", true);
  written.clear();
  for (const auto& row : readStrings(state, "writtens", false)) written.push_back(w_utils::convert_to_w(row));
  if (level_utils::isLevelNeedClearance(level.levelId)) {
    whites.clear();
    users.clear();
    written.clear();
  }
  return true;
}
