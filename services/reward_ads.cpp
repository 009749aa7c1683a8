// The rewarded-ad network stand-in. Reports run on threads of their own; on the desktop an ad
// loads 1.5 s after it is asked for and loads again 8 s after it was watched.
#include "services/reward_ads.h"

#include "engine/base/event_log.h"
#include "engine/base/log.h"
#include "services/reporting.h"
#include "services/video_overlay.h"

namespace services {
namespace {

// Each ad goes round one loop: a request or a finished video schedules a load, setReady() marks
// the ad loaded and tells the listener, show() takes it and starts the overlay, and
// deliverReward() or endWithoutReward() ends it. Timers and harness commands use the same public
// methods, so both give the same events and reports. init() has to come before cache(), which
// otherwise logs and does nothing else.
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

void RewardAds::init() { loaded_.start(); }

void RewardAds::setListener(Listener* listener) { listener_ = listener; }

void RewardAds::cache(const std::string& name) {
  if (!loaded_.started()) {
    engine::log("ads: %s asked for before the rewards network started", name.c_str());
    return;
  }
  emitAd("requested", name);
  loadLater(name, kLoadSeconds);
}

bool RewardAds::isAvailable(const std::string& name) const { return loaded_.has(name); }

void RewardAds::show(const std::string& name) {
  if (!loaded_.takeToPlay(name, "loaded")) return;
  std::function<void()> onEnd;
  // In scripted mode onEnd stays empty, so the overlay holds its last frame until deliverReward()
  // or endWithoutReward() is called.
  if (mode() == Mode::automatic) onEnd = [this, name] { deliverReward(name); };
  VideoOverlay::get().start(name, kVideoSeconds, std::move(onEnd));
  emitAd("show", name);
}

void RewardAds::setReady(const std::string& name, bool ready) {
  loaded_.set(name, ready);
  emitAd(ready ? "ready" : "unready", name);
  if (ready) reportTo(listener_, "ready", name, [name](Listener& l) { l.adViewDidReceiveAd(name); });
}

void RewardAds::deliverReward(const std::string& name) {
  finished(name);
  emitAd("reward", name);
  reportTo(listener_, "reward", name, [name](Listener& l) { l.reward(name, "coins", kRewardAmount); });
}

void RewardAds::endWithoutReward(const std::string& name) {
  finished(name);
  emitAd("closed", name);
}

void RewardAds::reset() {
  loaded_.reset();
  listener_ = nullptr;
}

void RewardAds::finished(const std::string& name) {
  // The name check keeps the end of one ad from stopping another's video. After a video that ran
  // out by itself the overlay's name is already cleared.
  if (VideoOverlay::get().adName() == name) VideoOverlay::get().stop();
  loadLater(name, kRefillSeconds);
}

void RewardAds::loadLater(const std::string& name, double seconds) {
  loaded_.later(seconds, [this, name] { setReady(name, true); });
}

}  // namespace services
