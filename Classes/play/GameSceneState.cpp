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

void GameScene::saveGame() { saveGameAndChangeCredit(0); }

// A fresh level's counter goes with its first state: a stop between them would otherwise skip the
// level for good.
void GameScene::saveGameAndChangeCredit(int32_t delta) {
  SecretWordsView* view = grid();
  if (!view) {
    if (delta != 0) Player::getInstance()->changeCredit(delta);
    return;
  }
  SavedLevel{level.levelId, view->getSavedState(), whites, users}.save(stateKey(), startedCounter, delta);
  startedCounter = 0;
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

// The counter counts the levels started, so the level in play is the one before it.
bool GameScene::replayLevelInPlay() {
  LevelLoader loader;
  if (loader.playedLevel <= 0) return false;
  LevelObject replayed = LevelLoader::readLevel(LevelLoader::levelPath(loader.playedLevel - 1));
  if (replayed.keywords.empty()) return false;
  level = std::move(replayed);
  engine::log("game: playing the level in play, %s, again from its start", level.levelId.c_str());
  return true;
}

void GameScene::showStorageNotice() {
  static bool shown = false;
  const char* key = engine::KeyValueStore::get().wasRepaired()  ? "PROGRESS_REPAIRED"
                    : Player::getInstance()->isFileUnreadable() ? "CREDIT_UNREADABLE"
                                                                : nullptr;
  if (!key || shown) return;
  shown = true;
  showNotification(Localization::getInstance()->localize(key));
}
