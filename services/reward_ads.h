// Stand-in for the ad network that serves the rewarded ad "rewarded": the game asks it to load
// ("cache") an ad by name, asks whether it is available and shows it; the network tells its
// listener when an ad has loaded and when the player has earned the reward.
#pragma once

#include <atomic>
#include <string>

#include "services/loaded_ads.h"

namespace services {

class RewardAds {
 public:
  // What the network reports, from a thread of its own.
  class Listener {
   public:
    virtual ~Listener() = default;
    // The ad `name` has loaded and can be shown.
    virtual void adViewDidReceiveAd(const std::string& name) = 0;
    // The player watched ad `name` to the end and earned `amount` of `currency`.
    virtual void reward(const std::string& name, const std::string& currency, double amount) = 0;
  };

  // The process-wide client.
  static RewardAds& get();

  // Starts the client; nothing loads until an ad is asked for.
  void init();
  // The one receiver of the network's reports; nullptr drops them (logged).
  void setListener(Listener* listener);
  // Asks for ad `name`; on the desktop it loads a moment later.
  void cache(const std::string& name);
  // True when ad `name` has loaded and has not been shown since.
  bool isAvailable(const std::string& name) const;
  // Plays ad `name` full screen; an ad that is not available is a logged no-op.
  void show(const std::string& name);

  // What the network does by itself on a phone; the harness and tests drive these.
  // Ad `name` has loaded (reported to the listener) or is gone again (not reported).
  void setReady(const std::string& name, bool ready);
  // The player earned the reward of ad `name`: its video ends and the reward is reported.
  void deliverReward(const std::string& name);
  // The video of ad `name` ends without a reward (closed early or failed).
  void endWithoutReward(const std::string& name);

  // Forgets loaded ads, the listener and the start-up (tests).
  void reset();

 private:
  RewardAds() = default;
  void finished(const std::string& name);
  void loadLater(const std::string& name, double seconds);

  LoadedAds loaded_;
  std::atomic<Listener*> listener_{nullptr};
};

}  // namespace services
