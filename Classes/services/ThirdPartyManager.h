// The game's one facade to the services around play: the two ad networks (the rewarded ad and
// the video placements), the start-up of the purchase service, and the analytics events sent to
// the host's analytics class. It grants nothing itself: the play screen's callbacks do.
#pragma once

#include <functional>
#include <string>

#include "services/reward_ads.h"
#include "services/video_ads.h"

class ThirdPartyManager : public services::VideoAds::Listener, public services::RewardAds::Listener {
 public:
  // The single instance, created on first use and never destroyed.
  static ThirdPartyManager* getInstance();

  // Starts the ad networks and the purchase service; called once at application start.
  static void init();
  // Shows the rewarded ad of the first network, else the video network's rewarded placement, else
  // nothing.
  static void showRewardedAd();
  // True when either network has a rewarded video to show.
  static bool isRewardedAdAvailable();
  // Shows the interstitial video placement when it is ready.
  static void showInterstitialAd();

  // Analytics events, each one host call with the value unchanged.
  static void logLevelStart(int level);
  static void logLevelEnd(int level);
  static void logPurchase(int value);
  static void logHintUse(int level);

  // The application goes to the background / comes back; nothing to do.
  static void pause();
  static void resume();

  // Network events; each is handed to the main thread before it touches a callback.
  void unityAdsReady(const std::string& placement) override;
  void unityAdsDidFinish(const std::string& placement, services::VideoAds::FinishState state) override;
  void adViewDidReceiveAd(const std::string& name) override;
  void reward(const std::string& name, const std::string& currency, double amount) override;

  std::function<void()> rewardCallback;       // a rewarded video was watched to the end
  std::function<void()> adAvailableCallback;  // a rewarded video has become available

 private:
  ThirdPartyManager() = default;
};
