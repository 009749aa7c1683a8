// What the two ad stand-ins keep alike: which ads have loaded, whether the client has started,
// and delayed loads that a reset drops; plus handing a report to the network's listener.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <string>

#include "engine/base/log.h"
#include "services/reporting.h"

namespace services {

class LoadedAds {
 public:
  // Marks the client started; false when it already was.
  bool start();
  // True once start() has run since the last reset().
  bool started() const;
  // True when ad `name` has loaded and has not been shown since.
  bool has(const std::string& name) const;
  // Ad `name` has loaded (ready) or is gone again.
  void set(const std::string& name, bool ready);
  // Takes ad `name` to play it: false (logged) while another video plays or when it is not
  // `loadedWord` ("loaded", "ready"); a refused ad stays loaded.
  bool takeToPlay(const std::string& name, const char* loadedWord);
  // Under the desktop policy, runs load() after `seconds` unless reset() comes first.
  void later(double seconds, std::function<void()> load);
  // Forgets loaded ads and the start-up, and drops pending loads.
  void reset();

 private:
  mutable std::mutex mutex_;  // the desktop policy loads ads from its own threads
  std::set<std::string> ready_;
  std::atomic<unsigned> generation_{0};  // bumped by reset(): delayed loads from before it are dropped
  bool started_ = false;
};

// Calls call(listener) on a report thread; with no listener then, logs that `what` of `name` was dropped.
template <typename Listener, typename Call>
void reportTo(const std::atomic<Listener*>& listener, const std::string& what, const std::string& name,
              Call call) {
  reportNow([&listener, what, name, call] {
    if (Listener* l = listener.load())
      call(*l);
    else
      engine::log("ads: no listener for %s of %s", what.c_str(), name.c_str());
  });
}

}  // namespace services
