// Rating policy: configuration, counters and the decision to show the prompt.
#include "services/IncentivizedReview.h"

#include <rapidjson/document.h>

#include <climits>
#include <cstdio>
#include <memory>
#include <mutex>

#include "Utils/FileOperation.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/platform/device.h"
#include "engine/platform/key_value_store.h"
#include "engine/scene/scene.h"
#include "screens/RateView.h"

namespace {

// Decides when the player is asked for a store rating. Building the policy reads the thresholds
// from the bundled file and counts a launch. Each show call outside debug counts an event, then
// checks the rated flag, the events and the launches in turn before it puts the prompt over the
// running scene. The player's answer comes back through userChoseOption, which changes the stored
// flags and counters that later show calls read.
constexpr const char* kConfigFile = "review_config.json";
constexpr const char* kLaunches = "IR_NumberOfLaunch";
constexpr const char* kEvents = "IR_SignificantEventCount";
constexpr const char* kReminderMode = "IR_InReminderMode";
constexpr const char* kRated = "IR_UserRated";

engine::KeyValueStore& store() { return engine::KeyValueStore::get(); }

// The one holder of the policy, shared by getInstance and resetForTests; emptying it makes the
// next getInstance build anew.
std::unique_ptr<IncentivizedReview>& slot() {
  static std::unique_ptr<IncentivizedReview> instance;
  return instance;
}

// Counters grow by one and stop at the largest integer, whatever the store held.
void countUp(const char* key) {
  int n = store().getInt(key, 0);
  store().setInt(key, n < INT_MAX ? n + 1 : n);
}

int32_t intMember(const rapidjson::Value& obj, const char* key) {
  auto it = obj.FindMember(key);
  // A missing or non-integer member reads as 0, and a threshold of 0 is met at once.
  return it != obj.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : 0;
}

}  // namespace

IncentivizedReview* IncentivizedReview::getInstance() {
  static std::mutex building;  // the first call of a process builds the policy exactly once
  {
    std::lock_guard lock(building);
    if (!slot()) slot().reset(new IncentivizedReview());
  }
  // Runs after the constructor has counted the launch, so under a new version the counter ends at
  // 1, for the current launch.
  checkVersion();
  return slot().get();
}

void IncentivizedReview::resetForTests() { slot().reset(); }

IncentivizedReview::IncentivizedReview() {
  // Without a parsable file, the launch is not counted and the stored reminder mode is not read.
  if (!applyConfig(FileOperation::readBundledFile(kConfigFile))) return;
  inReminderMode = store().getBool(kReminderMode, false);
  countUp(kLaunches);
  std::printf("LL: %d  UEL: %d LFR: %d RW: %d URL: %s\n", launchLimit, userEventLimit, launchForReminding,
              ratingReward, url.c_str());
}

// False when the file does not parse; members then keep their zero values.
bool IncentivizedReview::applyConfig(const std::string& text) {
  rapidjson::Document doc;
  if (!engine::parseJson(doc, text)) return false;
  if (!doc.IsObject()) return true;
  const rapidjson::Value& root = doc;  // const iterators compare unambiguously under C++20
  auto android = root.FindMember("android");
  // Valid JSON without an "android" object still counts as parsed and leaves the members
  // unchanged.
  if (android == root.MemberEnd() || !android->value.IsObject()) return true;
  const rapidjson::Value& a = android->value;
  launchLimit = intMember(a, "LaunchLimit");
  userEventLimit = intMember(a, "UserEventLimit");
  launchForReminding = intMember(a, "LaunchForReminding");
  auto skip = a.FindMember("SkipThisVersion");
  skipThisVersion = skip != a.MemberEnd() && skip->value.IsTrue();
  ratingReward = intMember(a, "Reward");
  auto link = a.FindMember("Url");
  url = link != a.MemberEnd() && link->value.IsString() ? link->value.GetString() : "";
  return true;
}

// The first call under a new application version starts the policy afresh.
void IncentivizedReview::checkVersion() {
  std::string key = "IR_" + engine::device::appVersion();
  // The default true means this version has not been seen; the false stored next makes later calls
  // return here.
  if (!store().getBool(key, true)) return;
  store().setBool(key, false);
  store().setInt(kLaunches, 1);
  store().setBool(kReminderMode, false);
  store().setInt(kEvents, 0);
  store().setBool(kRated, false);
}

bool IncentivizedReview::launchesReached() const {
  int n = store().getInt(kLaunches, 0);
  // Reminder mode swaps the launch threshold; in both modes a count equal to the threshold is
  // enough.
  if (inReminderMode) {
    if (n >= launchForReminding) return true;
    engine::log("IR number of launches needed for reminding %d %d", n, launchForReminding);
    return false;
  }
  if (n >= launchLimit) return true;
  engine::log("IR number of launches needed for rate %d %d", n, launchLimit);
  return false;
}

bool IncentivizedReview::show(bool debug) {
  if (skipThisVersion) {
    engine::log("IR skip this version for rating");
    return false;
  }
  if (debug) {
    engine::log("IR in debug");
  } else {
    // Counted before the checks, so refused calls add up too: with a limit of 3 and a count of 0,
    // two calls are refused and the third goes on to the launch check.
    countUp(kEvents);
    if (store().getBool(kRated, false)) {
      engine::log("IR is already rated");
      return false;
    }
    int c = store().getInt(kEvents, 0);
    if (c < userEventLimit) {
      engine::log("IR significant event needed %d", c);
      return false;
    }
    if (!launchesReached()) return false;
  }
  engine::Scene* scene = engine::Engine::get().getRunningScene();
  RateView* view = scene ? RateView::create() : nullptr;
  if (!view) return false;
  view->setAnchorPoint({0, 0});
  view->setPosition(0, 0);
  view->setContentSize(engine::Engine::get().getVisibleSize());
  view->initOptions(ratingReward);
  // The largest z-order draws the prompt above the scene's other children.
  scene->addChild(view, INT_MAX);
  return true;
}

void IncentivizedReview::userChoseOption(bool accepted) {
  if (accepted) {
    // Makes show stop at its rated check until checkVersion clears the flag under a new version.
    store().setBool(kRated, true);
    engine::device::openURL(url);
    return;
  }
  store().setBool(kReminderMode, true);
  // Both counts start over, so the next prompt needs a full set of events and launches again.
  store().setInt(kEvents, 0);
  store().setInt(kLaunches, 0);
}
