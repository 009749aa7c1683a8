// The ads and analytics facade over the stand-ins: which network shows the rewarded video, exact
// name comparisons, finish states, every event handed to the main thread, and the analytics calls.
#include "services/ThirdPartyManager.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/base/log.h"
#include "engine/harness/harness.h"
#include "engine/platform/host_bridge.h"
#include "services/host_classes.h"
#include "tests/game/services/game_services_fixture.h"

namespace {

using services::RewardAds;
using services::VideoAds;
using services::VideoOverlay;
using FinishState = services::VideoAds::FinishState;

// Checks which network the ads and analytics facade reaches for each request, and which network
// events come back as callbacks. The fixture starts the manager and installs two callbacks that
// count calls and record the thread they ran on. Tests set a placement ready or call the manager's
// listener methods, often from a second thread, and the work waits until frame() lets the main
// thread run it. The counters therefore mean something only after a frame, and they add up within
// a test unless it resets them.
class ThirdPartyManagerTest : public game_services_testing::GameServicesTest {
 protected:
  // The frame after init() runs what start-up queued before the counting callbacks are installed,
  // so it cannot show up in the counters.
  void SetUp() override {
    GameServicesTest::SetUp();
    ThirdPartyManager::init();
    frame();
    auto* m = ThirdPartyManager::getInstance();
    m->rewardCallback = [this] {
      ++rewards;
      threads.push_back(std::this_thread::get_id());
    };
    m->adAvailableCallback = [this] {
      ++available;
      threads.push_back(std::this_thread::get_id());
    };
  }
  // Runs fn on another thread, as the networks report, then lets the main thread drain.
  void fromThread(std::function<void()> fn) {
    // Joining first guarantees that fn has queued its work before the frame runs. Without it the
    // drain could come too early and the counters would be read before the event arrived.
    std::thread(std::move(fn)).join();
    frame();
  }
  int rewards = 0, available = 0;
  std::vector<std::thread::id> threads;
};

TEST_F(ThirdPartyManagerTest, RewardedVideoComesFromTheFirstNetworkFirst) {
  struct Case {
    bool rewardsReady, videosReady;
    const char* shown;
  };
  // With both networks ready the first one wins. The second is shown only when the first has
  // nothing, and with neither ready no video starts, so the name stays empty.
  const Case cases[] = {{true, true, "rewarded"},
                        {false, true, "rewardedVideo"},
                        {true, false, "rewarded"},
                        {false, false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // Clears the video of the row before. Otherwise the last row, which shows nothing, could still
    // find "rewarded" from the third.
    VideoOverlay::get().stop();
    // Both flags are set in every row because readiness carries over: the second row has to switch
    // off what the first switched on.
    RewardAds::get().setReady("rewarded", c.rewardsReady);
    VideoAds::get().setReady("rewardedVideo", c.videosReady);
    EXPECT_EQ(ThirdPartyManager::isRewardedAdAvailable(), c.rewardsReady || c.videosReady);
    ThirdPartyManager::showRewardedAd();
    EXPECT_EQ(VideoOverlay::get().adName(), c.shown);
  }
}

TEST_F(ThirdPartyManagerTest, InterstitialsComeOnlyFromTheVideoPlacement) {
  RewardAds::get().setReady("rewarded", true);
  ThirdPartyManager::showInterstitialAd();
  EXPECT_FALSE(VideoOverlay::get().isShowing()) << "the rewards network never serves interstitials";
  // Switched off so that the next availability answer depends on the interstitial alone.
  RewardAds::get().setReady("rewarded", false);
  VideoAds::get().setReady("videoInterstitial", true);
  EXPECT_FALSE(ThirdPartyManager::isRewardedAdAvailable()) << "an interstitial is no rewarded video";
  ThirdPartyManager::showRewardedAd();
  EXPECT_FALSE(VideoOverlay::get().isShowing());
  ThirdPartyManager::showInterstitialAd();
  EXPECT_EQ(VideoOverlay::get().adName(), "videoInterstitial");
}

TEST_F(ThirdPartyManagerTest, AvailabilityNeedsTheExactNames) {
  // Each number is how often the availability callback must run. The near misses catch looser
  // comparisons: "rewardedX" a prefix match, "reward" one cut to the shorter length, "Rewarded"
  // one that ignores case, and "rewardedVideo" a mix-up with the other network.
  const std::pair<const char*, int> loaded[] = {{"rewarded", 1}, {"rewardedX", 0},     {"reward", 0},
                                                {"Rewarded", 0}, {"rewardedVideo", 0}, {"", 0}};
  const std::pair<const char*, int> ready[] = {{"rewardedVideo", 1},
                                               {"videoInterstitial", 0},
                                               {"rewardedVideo2", 0},
                                               {"rewarded", 0},
                                               {"rewardedvideo", 0}};
  auto* m = ThirdPartyManager::getInstance();
  for (const auto& [name, expected] : loaded) {
    available = 0;
    // The init capture copies the pointer out of the structured binding. It points to a string
    // literal, so it stays valid on the other thread.
    fromThread([m, n = name] { m->adViewDidReceiveAd(n); });
    EXPECT_EQ(available, expected) << "loaded " << name;
  }
  for (const auto& [name, expected] : ready) {
    available = 0;
    fromThread([m, n = name] { m->unityAdsReady(n); });
    EXPECT_EQ(available, expected) << "ready " << name;
  }
}

TEST_F(ThirdPartyManagerTest, OnlyACompletedRewardedPlacementRewards) {
  struct Case {
    const char* placement;
    FinishState state;
    int rewards;
  };
  // Placement and state must both match: the middle rows change only the state, the last only the
  // placement.
  const Case cases[] = {{"rewardedVideo", FinishState::completed, 1},
                        {"rewardedVideo", FinishState::skipped, 0},
                        {"rewardedVideo", FinishState::error, 0},
                        {"videoInterstitial", FinishState::completed, 0}};
  auto* m = ThirdPartyManager::getInstance();
  for (const Case& c : cases) {
    rewards = 0;
    fromThread([m, c] { m->unityAdsDidFinish(c.placement, c.state); });
    EXPECT_EQ(rewards, c.rewards) << c.placement << " " << static_cast<int>(c.state);
  }
}

TEST_F(ThirdPartyManagerTest, EveryEventRunsItsCallbackOnTheMainThread) {
  auto* m = ThirdPartyManager::getInstance();
  std::thread([m] {
    m->adViewDidReceiveAd("rewarded");
    m->unityAdsReady("rewardedVideo");
    m->unityAdsDidFinish("rewardedVideo", FinishState::completed);
    m->reward("rewarded", "coins", 99);
  }).join();
  // Reading the counters here is free of races, since the thread has already been joined.
  EXPECT_EQ(rewards + available, 0) << "nothing runs before the main thread drains";
  frame();
  EXPECT_EQ(available, 2);
  // The completed video and the direct reward count once each; the amount of 99 does not multiply
  // the callback.
  EXPECT_EQ(rewards, 2);
  for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(ThirdPartyManagerTest, ARewardFindsTheCallbackAsItIsWhenItRuns) {
  auto* m = ThirdPartyManager::getInstance();
  // The reward is queued while the callback is still set. Had the callback been copied at that
  // moment, clearing it would come too late and rewards would be 1.
  std::thread([m] { m->reward("rewarded", "coins", 1); }).join();
  m->rewardCallback = nullptr;  // the play screen went away before the main thread got to it
  frame();
  EXPECT_EQ(rewards, 0);

  int newScreen = 0;
  std::thread([m] { m->reward("rewarded", "coins", 1); }).join();
  m->rewardCallback = [&] { ++newScreen; };  // a newer play screen installed its own meanwhile
  frame();
  EXPECT_EQ(newScreen, 1);
}

TEST_F(ThirdPartyManagerTest, HarnessDrivenRewardedVideosGrantOncePerVideo) {
  using engine::harness::runLine;
  // An empty string from runLine means that the command was accepted.
  ASSERT_EQ(runLine("ad ready rewarded"), "");
  frame();
  EXPECT_EQ(available, 1);
  ThirdPartyManager::showRewardedAd();
  ASSERT_EQ(runLine("ad reward"), "");
  frame();
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(VideoOverlay::get().isShowing());

  ASSERT_EQ(runLine("ad ready rewardedVideo"), "");
  // The second network gets its turn only because "rewarded" is no longer ready after its video;
  // if it were, it would be shown first.
  ThirdPartyManager::showRewardedAd();
  EXPECT_EQ(VideoOverlay::get().adName(), "rewardedVideo");
  ASSERT_EQ(runLine("ad finish rewardedVideo skipped"), "");
  frame();
  // Still the 1 from the first video: a skipped one closes the overlay without adding a reward.
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(VideoOverlay::get().isShowing());
}

TEST_F(ThirdPartyManagerTest, AnalyticsEventsCallTheHostWithTheValueUnchanged) {
  std::vector<std::string> calls;
  // The signature "(I)V" stands for one int argument and no result. The lambda copies method,
  // which changes with each pass, but refers to calls, which collects the entries in order.
  for (const char* method : {"logLevelStart", "logLevelEnd", "logPurchase", "logHintUse"})
    engine::host::registerMethod(
        services::host_classes::kAnalyticsClass, method, "(I)V",
        [&calls, method](const std::vector<engine::HostArg>& args) {
          calls.push_back(engine::format("%s %s", method, engine::host::argText(args.at(0)).c_str()));
        });
  // Zero and a negative value are included to show that nothing is shifted or clamped on the way
  // to the host.
  ThirdPartyManager::logLevelStart(0);
  ThirdPartyManager::logLevelEnd(41);
  ThirdPartyManager::logPurchase(4);
  ThirdPartyManager::logHintUse(-1);
  EXPECT_EQ(calls, (std::vector<std::string>{"logLevelStart 0", "logLevelEnd 41", "logPurchase 4",
                                             "logHintUse -1"}));
}

TEST_F(ThirdPartyManagerTest, AMissingHostMethodIsALoggedNoOp) {
  // Registering nullptr leaves the method without a handler, so the call must end in the log line
  // below.
  engine::host::registerMethod(services::host_classes::kAnalyticsClass, "logHintUse", "(I)V", nullptr);
  ThirdPartyManager::logHintUse(3);
  EXPECT_TRUE(
      logged(std::string("host: no method ") + services::host_classes::kAnalyticsClass + ".logHintUse (I)V"));
}

TEST_F(ThirdPartyManagerTest, StartUpAsksForTheRewardedAdAndLoadsTheProducts) {
  // The one event comes from the init() in SetUp.
  EXPECT_EQ(events("ad").size(), 1u);
  EXPECT_NE(events("ad")[0].find("\"event\":\"requested\",\"name\":\"rewarded\""), std::string::npos);
  EXPECT_EQ(services::Purchases::get().getProducts().size(), 4u);
  ThirdPartyManager::init();  // a second start-up changes nothing the player sees
  frame();
  // Still four, not eight: loading again does not append the products a second time.
  EXPECT_EQ(services::Purchases::get().getProducts().size(), 4u);
  ThirdPartyManager::pause();
  ThirdPartyManager::resume();
}

}  // namespace
