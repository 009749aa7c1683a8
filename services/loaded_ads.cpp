// The loaded-ads bookkeeping shared by the ad stand-ins.
#include "services/loaded_ads.h"

#include "services/video_overlay.h"

namespace services {

// Test and set happen under one lock, so of several callers at once exactly one gets true.
bool LoadedAds::start() {
  std::lock_guard lock(mutex_);
  if (started_) return false;
  started_ = true;
  return true;
}

bool LoadedAds::started() const {
  std::lock_guard lock(mutex_);
  return started_;
}

bool LoadedAds::has(const std::string& name) const {
  std::lock_guard lock(mutex_);
  return ready_.count(name) != 0;
}

void LoadedAds::set(const std::string& name, bool ready) {
  std::lock_guard lock(mutex_);
  if (ready)
    ready_.insert(name);
  else
    ready_.erase(name);
}

bool LoadedAds::takeToPlay(const std::string& name, const char* loadedWord) {
  if (VideoOverlay::get().isShowing()) {  // one video at a time; this ad stays loaded
    engine::log("ads: %s cannot play while %s plays", name.c_str(), VideoOverlay::get().adName().c_str());
    return false;
  }
  std::lock_guard lock(mutex_);
  // erase() returns how many names it removed, so checking and taking are one step and two callers
  // cannot both play the same loaded ad.
  if (ready_.erase(name)) return true;
  engine::log("ads: %s is not %s", name.c_str(), loadedWord);
  return false;
}

void LoadedAds::later(double seconds, std::function<void()> load) {
  if (mode() != Mode::automatic) return;
  // The number is captured when the load is scheduled: if reset() raises it from 3 to 4 during the
  // wait, 3 no longer matches and load() is skipped.
  reportLater(seconds, [this, load = std::move(load), generation = generation_.load()] {
    if (generation == generation_) load();
  });
}

void LoadedAds::reset() {
  std::lock_guard lock(mutex_);
  ready_.clear();
  ++generation_;
  started_ = false;
}

}  // namespace services
