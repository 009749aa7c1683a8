// The rewarded-ad network stand-in. Reports run on threads of their own; on the desktop an ad
// loads 1.5 s after it is asked for and loads again 8 s after it was watched.
#include "services/reward_ads.h"

#include "engine/base/log.h"
#include "engine/harness/event_log.h"
#include "services/reporting.h"
#include "services/video_overlay.h"

namespace services {
namespace {

constexpr double kLoadSeconds = 1.5, kRefillSeconds = 8;
constexpr float kVideoSeconds = 6;
constexpr double kRewardAmount = 1;

void emitAd(const std::string& event, const std::string& name) {
  engine::events::emit("ad", {{"network", std::string("rewards")}, {"event", event}, {"name", name}});
}

}  // namespace

RewardAds& RewardAds::get() {
  static RewardAds* ads = new RewardAds();  // report threads may outlive static teardown
  return *ads;
}

void RewardAds::init() {
  std::lock_guard lock(mutex_);
  started_ = true;
}

void RewardAds::setListener(Listener* listener) { listener_ = listener; }

void RewardAds::cache(const std::string& name) {
  {
    std::lock_guard lock(mutex_);
    if (!started_) {
      engine::log("ads: %s asked for before the rewards network started", name.c_str());
      return;
    }
  }
  emitAd("requested", name);
  loadLater(name, kLoadSeconds);
}

bool RewardAds::isAvailable(const std::string& name) const {
  std::lock_guard lock(mutex_);
  return ready_.count(name) != 0;
}

void RewardAds::show(const std::string& name) {
  if (VideoOverlay::get().isShowing()) {  // one video at a time; this ad stays loaded
    engine::log("ads: %s cannot play while %s plays", name.c_str(), VideoOverlay::get().adName().c_str());
    return;
  }
  {
    std::lock_guard lock(mutex_);
    if (!ready_.erase(name)) {
      engine::log("ads: %s is not loaded", name.c_str());
      return;
    }
  }
  std::function<void()> onEnd;
  if (mode() == Mode::automatic) onEnd = [this, name] { deliverReward(name); };
  VideoOverlay::get().start(name, kVideoSeconds, std::move(onEnd));
  emitAd("show", name);
}

void RewardAds::setReady(const std::string& name, bool ready) {
  {
    std::lock_guard lock(mutex_);
    if (ready)
      ready_.insert(name);
    else
      ready_.erase(name);
  }
  emitAd(ready ? "ready" : "unready", name);
  if (ready) report("ready", name, false);
}

void RewardAds::deliverReward(const std::string& name) {
  finished(name);
  emitAd("reward", name);
  report("reward", name, true);
}

void RewardAds::endWithoutReward(const std::string& name) {
  finished(name);
  emitAd("closed", name);
}

void RewardAds::reset() {
  std::lock_guard lock(mutex_);
  ready_.clear();
  listener_ = nullptr;
  ++generation_;
  started_ = false;
}

void RewardAds::finished(const std::string& name) {
  if (VideoOverlay::get().adName() == name) VideoOverlay::get().stop();
  loadLater(name, kRefillSeconds);
}

void RewardAds::loadLater(const std::string& name, double seconds) {
  if (mode() != Mode::automatic) return;
  reportLater(seconds, [this, name, generation = generation_.load()] {
    if (generation == generation_) setReady(name, true);
  });
}

// Called on the caller's thread; the listener hears it on a new one.
void RewardAds::report(const std::string& what, const std::string& name, bool rewardEvent) {
  reportNow([this, what, name, rewardEvent] {
    Listener* l = listener_.load();
    if (!l) {
      engine::log("ads: no listener for %s of %s", what.c_str(), name.c_str());
      return;
    }
    if (rewardEvent)
      l->reward(name, "coins", kRewardAmount);
    else
      l->adViewDidReceiveAd(name);
  });
}

}  // namespace services
