// The stand-ins' harness commands. Each report is made on a thread of its own and waited for, so
// what it posts to the main thread runs at the next frame, the same way in every run.
#include "services/harness_commands.h"

#include <cstdio>

#include "engine/base/clock.h"
#include "engine/harness/harness.h"
#include "services/host_classes.h"
#include "services/purchases.h"
#include "services/reward_ads.h"
#include "services/video_ads.h"

namespace services {
namespace {

using engine::harness::Args;

// Accepts a finish state as a digit or as its lowercase word, matched whole: "1" and "skipped"
// give the same state. An unknown word returns false and leaves out untouched.
bool parseState(const std::string& text, VideoAds::FinishState& out) {
  static const std::pair<const char*, VideoAds::FinishState> kStates[] = {
      {"0", VideoAds::FinishState::error},     {"error", VideoAds::FinishState::error},
      {"1", VideoAds::FinishState::skipped},   {"skipped", VideoAds::FinishState::skipped},
      {"2", VideoAds::FinishState::completed}, {"completed", VideoAds::FinishState::completed}};
  for (const auto& [word, state] : kStates) {
    if (text != word) continue;
    out = state;
    return true;
  }
  return false;
}

// Names the video network serves go to it; any other name is an ad of the rewards network.
std::string adReady(const std::string& name, bool ready) {
  if (VideoAds::serves(name))
    VideoAds::get().setReady(name, ready);
  else
    RewardAds::get().setReady(name, ready);
  // Handlers answer with an empty string when the command was carried out, and with a message when
  // its arguments do not fit.
  return "";
}

std::string adFinish(const std::string& name, const std::string& stateText) {
  VideoAds::FinishState state;
  // state has no value until parseState() succeeds, so this check must stay ahead of the branches
  // below.
  if (!parseState(stateText, state))
    return "not a finish state: " + stateText + " (0|1|2|error|skipped|completed)";
  // The rewards side has two endings, reward or no reward, so error and skipped both become
  // endWithoutReward() there, while the video side receives the state as given.
  if (VideoAds::serves(name)) {
    VideoAds::get().finish(name, state);
  } else if (state == VideoAds::FinishState::completed) {
    RewardAds::get().deliverReward(name);
  } else {
    RewardAds::get().endWithoutReward(name);
  }
  return "";
}

std::string ad(const Args& a) {
  if (a.size() == 2 && (a[0] == "ready" || a[0] == "unready")) return adReady(a[1], a[0] == "ready");
  if (a.size() <= 2 && !a.empty() && a[0] == "reward") {
    // A bare reward means the ad named rewarded. The name goes straight to RewardAds, without the
    // VideoAds::serves() choice that ready and finish make.
    RewardAds::get().deliverReward(a.size() == 2 ? a[1] : "rewarded");
    return "";
  }
  if (a.size() == 3 && a[0] == "finish") return adFinish(a[1], a[2]);
  return "expects ready NAME, unready NAME, reward [NAME] or finish NAME STATE";
}

// The outcome comes first, then the product: cancel coin_5 ends coin_5 as canceled. No earlier
// purchase() call is needed, since complete() looks up the product, not a request.
std::string purchase(const Args& a) {
  static const std::pair<const char*, Purchases::Outcome> kOutcomes[] = {
      {"success", Purchases::Outcome::success},
      {"failure", Purchases::Outcome::failure},
      {"cancel", Purchases::Outcome::canceled}};
  if (a.size() != 2) return "expects success|failure|cancel PRODUCT";
  for (const auto& [word, outcome] : kOutcomes) {
    if (a[0] != word) continue;
    Purchases::get().complete(a[1], outcome);  // an unknown product is logged, the run goes on
    return "";
  }
  return "not an outcome: " + a[0] + " (success|failure|cancel)";
}

std::string reminders(const Args& a) {
  if (!a.empty()) return "expects no arguments";
  int64_t now = engine::clock::nowMicros() / 1000000;
  // due and now are both whole seconds, so an overdue reminder shows a negative count: due 1000 at
  // clock 1010 prints -10.
  for (const auto& r : host_classes::pendingReminders())
    std::printf("reminder %d due %lld in %lld s: %s\n", r.id, static_cast<long long>(r.due),
                static_cast<long long>(r.due - now), r.text.c_str());
  // Output to a pipe or file is buffered, so the flush lets a reader see the list before the run
  // ends.
  std::fflush(stdout);
  return "";
}

}  // namespace

void registerHarnessCommands() {
  engine::harness::addCommand(
      "ad",
      "ready|unready NAME | reward [NAME] | finish NAME 0|1|2  (ads: NAME rewarded, rewardedVideo or "
      "videoInterstitial; finish states error, skipped, completed)",
      ad);
  engine::harness::addCommand("purchase", "success|failure|cancel PRODUCT  (a purchase ends, e.g. coin_5)",
                              purchase);
  engine::harness::addCommand(
      "reminders", "(no arguments: prints the pending reminders, id, due time, seconds left, text)",
      reminders);
}

}  // namespace services
