// The saved state of the level in play: one pretty-printed JSON object per language in the
// key-value store, rewritten after every change and read back when a game screen is built.
#include "Utils/LevelLoader.h"
#include "Utils/Localization.h"
#include "Utils/Player.h"
#include "Utils/SavedLevel.h"
#include "Utils/level_utils.h"
#include "Utils/w_utils.h"
#include "engine/base/log.h"
#include "engine/platform/key_value_store.h"
#include "play/GameScene.h"
#include "play/SecretWordsView.h"

namespace {

std::string stateKey() { return Localization::getInstance()->localize("GS_GAMEDATA"); }

}  // namespace

std::string GameScene::savedState() const {
  SecretWordsView* view = grid();
  if (!view) return {};
  SavedLevel saved{level.levelId, view->getSavedState(), whites, users};
  return saved.toJson();
}

void GameScene::saveGame() {
  std::string text = savedState();
  if (text.empty()) return;
  engine::KeyValueStore& store = engine::KeyValueStore::get();
  if (startedCounter <= 0) {
    store.setString(stateKey(), text);
    return;
  }
  // A fresh level's counter and its first state go in one commit: a stop between them would
  // otherwise skip the level for good.
  store.transaction([&] {
    LevelLoader::storeCounter(startedCounter);
    store.setString(stateKey(), text);
  });
  startedCounter = 0;
}

void GameScene::saveGameAndChangeCredit(int32_t delta) {
  Player::getInstance()->changeCredit(delta, [this] { saveGame(); });
}

std::string GameScene::loadSavedData() { return engine::KeyValueStore::get().getString(stateKey(), "{}"); }

bool GameScene::resumeLevel(const std::string& text, std::vector<std::u32string>& written) {
  std::optional<SavedLevel> saved = SavedLevel::parse(text);
  if (!saved) return false;
  LevelObject resumed = LevelLoader::readLevel(saved->path);
  if (resumed.keywords.empty()) {
    engine::log("game: saved level %s cannot be played; starting afresh", saved->path.c_str());
    return false;
  }
  level = std::move(resumed);
  if (level_utils::isLevelNeedClearance(level.levelId)) {
    saved->writtens.clear();
    saved->whites.clear();
    saved->users.clear();
  }
  saved->fitTo(level, [](const std::u32string& word) { return w_utils::is_valid(word); });
  whites = std::move(saved->whites);
  users = std::move(saved->users);
  written.clear();
  for (const auto& row : saved->writtens) written.push_back(w_utils::convert_to_w(row));
  return true;
}
