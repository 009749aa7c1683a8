// Ads, purchase start-up and analytics. The networks report on threads of their own, so every
// event is posted to the main thread: the callbacks change the scene graph and the coin balance.
#include "services/ThirdPartyManager.h"

#include "engine/platform/host_bridge.h"
#include "engine/platform/main_thread.h"
#include "services/InAppManager.h"
#include "services/host_classes.h"
#include "services/purchases.h"
#include "shell/GameConstants.h"

namespace {

constexpr const char* kRewardedAd = "rewarded";

InAppManager* inAppManager = nullptr;  // created by the first init(), kept for the process

void sendAnalytics(const char* method, int value) {
  engine::host::callStaticVoid(services::host_classes::kAnalyticsClass, method, "(I)V", {value});
}

// Runs the callback as it is when the main thread gets to it (a play screen may be gone by then).
void postCallback(std::function<void()> ThirdPartyManager::*callback) {
  engine::main_thread::post([callback] {
    ThirdPartyManager* m = ThirdPartyManager::getInstance();
    if (m->*callback) (m->*callback)();
  });
}

}  // namespace

ThirdPartyManager* ThirdPartyManager::getInstance() {
  static ThirdPartyManager* instance = new ThirdPartyManager();
  return instance;
}

void ThirdPartyManager::init() {
  ThirdPartyManager* self = getInstance();
  services::RewardAds& rewards = services::RewardAds::get();
  rewards.init();
  rewards.setListener(self);
  rewards.cache(kRewardedAd);
  services::VideoAds& videos = services::VideoAds::get();
  videos.init();
  videos.setListener(self);
  services::Purchases& purchases = services::Purchases::get();
  purchases.refresh();
  if (!inAppManager) inAppManager = new InAppManager();
  purchases.setListener(inAppManager);
  purchases.init();
  purchases.refresh();
}

void ThirdPartyManager::showRewardedAd() {
  if (services::RewardAds::get().isAvailable(kRewardedAd))
    services::RewardAds::get().show(kRewardedAd);
  else if (services::VideoAds::get().isReady(AD_PLACEMENT_REWARDED))
    services::VideoAds::get().show(AD_PLACEMENT_REWARDED);
}

bool ThirdPartyManager::isRewardedAdAvailable() {
  return services::RewardAds::get().isAvailable(kRewardedAd) ||
         services::VideoAds::get().isReady(AD_PLACEMENT_REWARDED);
}

void ThirdPartyManager::showInterstitialAd() {
  if (services::VideoAds::get().isReady(AD_PLACEMENT_INTERSTITIAL))
    services::VideoAds::get().show(AD_PLACEMENT_INTERSTITIAL);
}

void ThirdPartyManager::logLevelStart(int level) { sendAnalytics("logLevelStart", level); }
void ThirdPartyManager::logLevelEnd(int level) { sendAnalytics("logLevelEnd", level); }
void ThirdPartyManager::logPurchase(int value) { sendAnalytics("logPurchase", value); }
void ThirdPartyManager::logHintUse(int level) { sendAnalytics("logHintUse", level); }

void ThirdPartyManager::pause() {}
void ThirdPartyManager::resume() {}

void ThirdPartyManager::unityAdsReady(const std::string& placement) {
  if (placement == AD_PLACEMENT_REWARDED) postCallback(&ThirdPartyManager::adAvailableCallback);
}

void ThirdPartyManager::unityAdsDidFinish(const std::string& placement,
                                          services::VideoAds::FinishState state) {
  if (placement == AD_PLACEMENT_REWARDED && state == services::VideoAds::FinishState::completed)
    postCallback(&ThirdPartyManager::rewardCallback);
}

void ThirdPartyManager::adViewDidReceiveAd(const std::string& name) {
  if (name == kRewardedAd) postCallback(&ThirdPartyManager::adAvailableCallback);
}

// The amount the network reports is not used: the play screen grants its own.
void ThirdPartyManager::reward(const std::string&, const std::string&, double) {
  postCallback(&ThirdPartyManager::rewardCallback);
}
