// Stand-in for the ad network that serves the video placements "rewardedVideo" and
// "videoInterstitial": it loads its placements by itself once started, answers whether one is
// ready, shows it, and tells its listener when a placement is ready and how its video ended.
#pragma once

#include <atomic>
#include <string>

#include "services/loaded_ads.h"

namespace services {

class VideoAds {
 public:
  // How a video ended, as the network reports it.
  enum class FinishState { error = 0, skipped = 1, completed = 2 };

  // What the network reports, from a thread of its own.
  class Listener {
   public:
    virtual ~Listener() = default;
    // The placement can be shown.
    virtual void unityAdsReady(const std::string& placement) = 0;
    // The placement's video has ended in `state`.
    virtual void unityAdsDidFinish(const std::string& placement, FinishState state) = 0;
  };

  // The placements this network is set up with.
  static constexpr const char* kPlacements[] = {"rewardedVideo", "videoInterstitial"};
  // True when `placement` is one of kPlacements (exact bytes).
  static bool serves(const std::string& placement);

  // The process-wide client.
  static VideoAds& get();

  // Starts the client; on the desktop each placement becomes ready a moment later.
  void init();
  // The one receiver of the network's reports; nullptr drops them (logged).
  void setListener(Listener* listener);
  // True when the placement has loaded and has not been shown since.
  bool isReady(const std::string& placement) const;
  // Plays the placement full screen; one that is not ready is a logged no-op.
  void show(const std::string& placement);

  // What the network does by itself on a phone; the harness and tests drive these.
  // The placement has loaded (reported) or is gone again (not reported); false for a placement
  // the network does not serve (logged).
  bool setReady(const std::string& placement, bool ready);
  // The placement's video ends in `state`, reported to the listener; false as above.
  bool finish(const std::string& placement, FinishState state);

  // Forgets ready placements, the listener and the start-up (tests).
  void reset();

 private:
  VideoAds() = default;
  void refillLater(const std::string& placement, double seconds);

  LoadedAds loaded_;
  std::atomic<Listener*> listener_{nullptr};
};

}  // namespace services
