// The game screen's links to the ads facade, the store, the settings pane and the level complete
// screen, and the ownership of the facade callbacks it installs.
#include "play/GameSceneLinks.h"

#include "Utils/callback_utils.h"
#include "engine/scene/scene.h"
#include "screens/ChooseLanguagePane.h"
#include "screens/StoreScene.h"
#include "screens/WinLevelScene.h"
#include "services/ThirdPartyManager.h"

namespace game_links {

bool isRewardedAdAvailable() { return ThirdPartyManager::isRewardedAdAvailable(); }
void showRewardedAd() { ThirdPartyManager::showRewardedAd(); }
void logLevelStart(int n) { ThirdPartyManager::logLevelStart(n); }
void logLevelEnd(int n) { ThirdPartyManager::logLevelEnd(n); }
void logHintUse(int n) { ThirdPartyManager::logHintUse(n); }

void setAdCallbacks(const void* owner, std::function<void()> adAvailable, std::function<void()> reward) {
  ThirdPartyManager* ads = ThirdPartyManager::getInstance();
  callback_utils::install(ads->adAvailableCallback, owner, std::move(adAvailable));
  callback_utils::install(ads->rewardCallback, owner, std::move(reward));
}

void clearAdCallbacks(const void* owner) {
  ThirdPartyManager* ads = ThirdPartyManager::getInstance();
  callback_utils::clearIfOwned(ads->rewardCallback, owner);
  callback_utils::clearIfOwned(ads->adAvailableCallback, owner);
}

void openStore(ZebBaseLayer* screen) { StoreScene::openOver(screen); }

engine::Node* createSettingsPane() { return ChooseLanguagePane::create(); }

engine::Scene* levelCompleteScene(const std::vector<std::u32string>& words) {
  return WinLevelScene::createScene(words);
}

}  // namespace game_links
