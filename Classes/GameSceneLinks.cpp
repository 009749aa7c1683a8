// Stand-ins for the screens and services the game screen calls, until their classes are wired in:
// no rewarded video is ever ready, analytics calls are logged, and a solved level goes straight on
// to the next game screen. Each function is the one place to change when its class lands.
#include "GameSceneLinks.h"

#include "GameScene.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"

namespace game_links {
namespace {

struct AdCallbacks {
  const void* owner = nullptr;
  std::function<void()> adAvailable, reward;
};

AdCallbacks& adCallbacks() {
  static AdCallbacks callbacks;
  return callbacks;
}

}  // namespace

// TODO(wire): ThirdPartyManager::isRewardedAdAvailable().
bool isRewardedAdAvailable() { return false; }

// TODO(wire): ThirdPartyManager::showRewardedAd().
void showRewardedAd() { engine::log("game: rewarded video asked for (ads not wired yet)"); }

// TODO(wire): ThirdPartyManager::logLevelStart / logLevelEnd / logHintUse.
void logLevelStart(int n) { engine::log("game: logLevelStart %d", n); }
void logLevelEnd(int n) { engine::log("game: logLevelEnd %d", n); }
void logHintUse(int n) { engine::log("game: logHintUse %d", n); }

// TODO(wire): ThirdPartyManager::adAvailableCallback and rewardCallback.
void setAdCallbacks(const void* owner, std::function<void()> adAvailable, std::function<void()> reward) {
  adCallbacks() = {owner, std::move(adAvailable), std::move(reward)};
}

void clearAdCallbacks(const void* owner) {
  if (adCallbacks().owner == owner) adCallbacks() = {};
}

// TODO(wire): StoreScene::create() and initStore().
ZebBaseLayer* createStore() {
  engine::log("game: store asked for (store not wired yet)");
  return nullptr;
}
void initStore(ZebBaseLayer*) {}

// TODO(wire): ChooseLanguagePane::create().
engine::Node* createSettingsPane() {
  engine::log("game: settings asked for (settings pane not wired yet)");
  return nullptr;
}

// TODO(wire): WinLevelScene::createScene(words).
engine::Scene* levelCompleteScene(const std::vector<std::u32string>& words) {
  engine::log("game: level complete with %zu words (level complete screen not wired yet)", words.size());
  return GameScene::createScene();
}

}  // namespace game_links
