// The video network stand-in. Reports run on threads of their own; on the desktop a placement is
// ready 2 s after start-up and again 5 s after its video ended.
#include "services/video_ads.h"

#include <functional>

#include "engine/base/event_log.h"
#include "engine/base/log.h"
#include "services/reporting.h"
#include "services/video_overlay.h"

namespace services {
namespace {

// Both placements keep themselves supplied: init() schedules the first load, setReady() marks a
// placement and reports it, show() uses it up, and finish() reports the end state and schedules
// the next load. setReady() and finish() reject names outside kPlacements before they change or
// report anything.
constexpr double kLoadSeconds = 2, kRefillSeconds = 5;
constexpr float kRewardedSeconds = 6, kInterstitialSeconds = 4;

// A negative state means that the event has none. FinishState starts at 0, so an error is still
// written as state 0, while "ready" and "show" carry no such field.
void emitAd(const std::string& event, const std::string& placement, int state = -1) {
  engine::events::Fields fields{{"network", std::string("videos")}, {"event", event}, {"name", placement}};
  if (state >= 0) fields.emplace_back("state", static_cast<long long>(state));
  engine::events::emit("ad", fields);
}

bool known(const std::string& placement) {
  if (VideoAds::serves(placement)) return true;
  engine::log("ads: the videos network has no placement %s", placement.c_str());
  return false;
}

}  // namespace

bool VideoAds::serves(const std::string& placement) {
  for (const char* p : kPlacements)
    if (placement == p) return true;
  return false;
}

VideoAds& VideoAds::get() {
  static VideoAds* ads = new VideoAds();  // report threads may outlive static teardown
  return *ads;
}

void VideoAds::init() {
  // When start() returns false, this call schedules no loads.
  if (!loaded_.start()) return;
  for (const char* p : kPlacements) refillLater(p, kLoadSeconds);
}

void VideoAds::setListener(Listener* listener) { listener_ = listener; }

bool VideoAds::isReady(const std::string& placement) const { return loaded_.has(placement); }

void VideoAds::show(const std::string& placement) {
  if (!loaded_.takeToPlay(placement, "ready")) return;
  std::function<void()> onEnd;
  if (mode() == Mode::automatic) onEnd = [this, placement] { finish(placement, FinishState::completed); };
  // The length depends on the order of kPlacements: entry 1, "videoInterstitial", plays 4 s and
  // the other 6 s. Reordering the array would swap them.
  bool interstitial = placement == kPlacements[1];
  float seconds = interstitial ? kInterstitialSeconds : kRewardedSeconds;
  VideoOverlay::get().start(placement, seconds, std::move(onEnd));
  emitAd("show", placement);
}

bool VideoAds::setReady(const std::string& placement, bool ready) {
  if (!known(placement)) return false;
  loaded_.set(placement, ready);
  emitAd(ready ? "ready" : "unready", placement);
  if (ready)
    reportTo(listener_, "ready", placement, [placement](Listener& l) { l.unityAdsReady(placement); });
  return true;
}

bool VideoAds::finish(const std::string& placement, FinishState state) {
  if (!known(placement)) return false;
  // stop() also drops the overlay's onEnd, so a video ended early does not later report completed
  // as well. It comes before the report, so the overlay is no longer showing this video when the
  // report is sent.
  if (VideoOverlay::get().adName() == placement) VideoOverlay::get().stop();
  emitAd("finish", placement, static_cast<int>(state));
  reportTo(listener_, "finish", placement,
           [placement, state](Listener& l) { l.unityAdsDidFinish(placement, state); });
  refillLater(placement, kRefillSeconds);
  return true;
}

void VideoAds::reset() {
  loaded_.reset();
  listener_ = nullptr;
}

void VideoAds::refillLater(const std::string& placement, double seconds) {
  loaded_.later(seconds, [this, placement] { setReady(placement, true); });
}

}  // namespace services
