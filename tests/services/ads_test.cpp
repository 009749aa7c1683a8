// The two ad network stand-ins and their video screen: reports come from another thread, only
// loaded ads show, a shown ad is used up, the video covers every scene and swallows touches, and
// the desktop policy reports the end of a video by itself.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "engine/input/touch.h"
#include "tests/services/services_env.h"

namespace {

using services::RewardAds;
using services::VideoAds;
using services::VideoOverlay;
using FinishState = services::VideoAds::FinishState;

// Records what the networks report and on which thread.
struct Recorder : RewardAds::Listener, VideoAds::Listener {
  // Held by note() while both vectors grow, so heard[i] is the report that came in on threads[i].
  std::mutex mutex;
  std::vector<std::string> heard;
  std::vector<std::thread::id> threads;
  void note(std::string what) {
    std::lock_guard lock(mutex);
    heard.push_back(std::move(what));
    threads.push_back(std::this_thread::get_id());
  }
  void adViewDidReceiveAd(const std::string& name) override { note("loaded " + name); }
  // The currency is recorded and the amount is dropped, so a reward reads "reward rewarded coins".
  void reward(const std::string& name, const std::string& currency, double) override {
    note("reward " + name + " " + currency);
  }
  void unityAdsReady(const std::string& placement) override { note("ready " + placement); }
  void unityAdsDidFinish(const std::string& placement, FinishState state) override {
    // The state is written as its number: skipped reads 1 and completed reads 2 in the expected
    // lists below.
    note("finish " + placement + " " + std::to_string(static_cast<int>(state)));
  }
};

// One recorder listens to both networks, so a single list also shows the order of reports across
// them.
class AdsTest : public services_testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    RewardAds::get().init();
    RewardAds::get().setListener(&recorder);
    VideoAds::get().init();
    VideoAds::get().setListener(&recorder);
  }
  Recorder recorder;
};

TEST_F(AdsTest, ReportsArriveOnAnotherThread) {
  // The results are compared right after these calls with no wait between, so each call must not
  // return before its report has been delivered, although another thread delivers it.
  RewardAds::get().setReady("rewarded", true);
  VideoAds::get().setReady("rewardedVideo", true);
  VideoAds::get().finish("videoInterstitial", FinishState::skipped);
  RewardAds::get().deliverReward("rewarded");
  EXPECT_EQ(recorder.heard,
            (std::vector<std::string>{"loaded rewarded", "ready rewardedVideo", "finish videoInterstitial 1",
                                      "reward rewarded coins"}));
  for (auto id : recorder.threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST_F(AdsTest, NothingLoadsByItselfInScriptedRuns) {
  // Asking for an ad is not enough in this mode: the placement stays unavailable until setReady()
  // is called for it.
  RewardAds::get().cache("rewarded");
  for (int i = 0; i < 600; ++i) frame();
  EXPECT_FALSE(RewardAds::get().isAvailable("rewarded"));
  EXPECT_FALSE(VideoAds::get().isReady("rewardedVideo"));
  EXPECT_FALSE(VideoAds::get().isReady("videoInterstitial"));
  EXPECT_TRUE(recorder.heard.empty());
}

TEST_F(AdsTest, OnlyALoadedAdShowsAndShowingUsesItUp) {
  RewardAds::get().show("rewarded");
  EXPECT_FALSE(VideoOverlay::get().isShowing());
  EXPECT_TRUE(logged("ads: rewarded is not loaded"));

  RewardAds::get().setReady("rewarded", true);
  RewardAds::get().show("rewarded");
  EXPECT_TRUE(VideoOverlay::get().isShowing());
  EXPECT_EQ(VideoOverlay::get().adName(), "rewarded");
  // The ad is spent when the video opens, not when it ends: the overlay is still showing at this
  // point.
  EXPECT_FALSE(RewardAds::get().isAvailable("rewarded"));

  VideoAds::get().setReady("videoInterstitial", true);
  VideoAds::get().show("videoInterstitial");  // one video at a time: it stays ready
  EXPECT_EQ(VideoOverlay::get().adName(), "rewarded");
  EXPECT_TRUE(VideoAds::get().isReady("videoInterstitial"));
}

TEST_F(AdsTest, UnknownPlacementsAndMissingListenersAreLoggedNoOps) {
  // An unknown placement and an empty one both make the call return false, and neither reaches the
  // listener.
  EXPECT_FALSE(VideoAds::get().setReady("rewardedVideoX", true));
  EXPECT_FALSE(VideoAds::get().finish("", FinishState::completed));
  EXPECT_TRUE(logged("ads: the videos network has no placement rewardedVideoX"));
  // With the listeners gone the calls still run, but each report turns into a log line that names
  // it.
  RewardAds::get().setListener(nullptr);
  VideoAds::get().setListener(nullptr);
  RewardAds::get().deliverReward("rewarded");
  VideoAds::get().setReady("rewardedVideo", true);
  EXPECT_TRUE(logged("ads: no listener for reward of rewarded"));
  EXPECT_TRUE(logged("ads: no listener for ready of rewardedVideo"));
  EXPECT_TRUE(recorder.heard.empty());
}

TEST_F(AdsTest, ScriptedVideoWaitsAtItsEndUntilTheHarnessEndsIt) {
  VideoAds::get().setReady("rewardedVideo", true);
  VideoAds::get().show("rewardedVideo");
  EXPECT_EQ(VideoOverlay::get().secondsLeft(), 6);
  // 600 frames outlast the six-second countdown, which stops at 0 instead of going negative and
  // leaves the video open.
  for (int i = 0; i < 60 * 10; ++i) frame();
  EXPECT_TRUE(VideoOverlay::get().isShowing());
  EXPECT_EQ(VideoOverlay::get().secondsLeft(), 0);
  // finish() does two things here: it closes the overlay and it reports the state.
  VideoAds::get().finish("rewardedVideo", FinishState::completed);
  EXPECT_FALSE(VideoOverlay::get().isShowing());
  EXPECT_EQ(recorder.heard.back(), "finish rewardedVideo 2");
}

TEST_F(AdsTest, VideoStaysOnTopOfANewSceneAndSwallowsTouches) {
  RewardAds::get().setReady("rewarded", true);
  RewardAds::get().show("rewarded");
  auto* next = engine::Scene::create();
  bool reached = false;
  auto* below = engine::TouchListener::create();
  // The assignment is also the return value, so this listener would claim the touch if one got
  // through to it.
  below->onTouchBegan = [&](engine::Touch*) { return reached = true; };
  engine::Engine::get().getTouchDispatcher().addListener(below, next);
  engine::Engine::get().replaceScene(next);
  // The video is looked for in the new scene after a frame has run; the moment between
  // replaceScene() and that frame is left unchecked.
  frame();
  engine::Node* video = next->getChildByName("adVideo");
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(next->getChildren().back(), video);

  // No int is larger than INT_MAX, so the video cannot win by a higher order value. It has to end
  // up last among equals, even though this node was added later.
  next->addChild(engine::Node::create(), INT_MAX);  // a later overlay of the game
  frame();
  EXPECT_EQ(next->getChildren().back(), video);
  engine::Engine::get().touch(engine::TouchPhase::began, 0, {270, 480});
  engine::Engine::get().touch(engine::TouchPhase::ended, 0, {270, 480});
  EXPECT_FALSE(reached);
}

TEST_F(AdsTest, DesktopPolicyEndsTheVideoAndReportsByItself) {
  // From here the video's end comes from the passing frames; no test code calls finish() or
  // deliverReward().
  services::overrideMode(services::Mode::automatic);
  VideoAds::get().setReady("videoInterstitial", true);
  RewardAds::get().setReady("rewarded", true);
  // Drops the two load reports that the setReady() calls have just caused.
  recorder.heard.clear();
  VideoAds::get().show("videoInterstitial");
  // Four seconds at 60 frames a second plus two spare frames, 242 in all. The rewarded video below
  // runs for six seconds and gets 362.
  for (int i = 0; i < 60 * 4 + 2; ++i) frame();
  EXPECT_FALSE(VideoOverlay::get().isShowing());
  RewardAds::get().show("rewarded");
  for (int i = 0; i < 60 * 6 + 2; ++i) frame();
  EXPECT_FALSE(VideoOverlay::get().isShowing());
  // The policy also loads a watched placement again after a few wall-clock seconds, which a slow
  // run may reach before the frames are done; those reloads are not what this test is about.
  std::vector<std::string> ends;
  {
    // The policy may report a reload from its own thread while this loop reads the list, so the
    // recorder's lock is needed.
    std::lock_guard lock(recorder.mutex);
    // rfind() with position 0 matches only at the start of the string, so "ready ..." and "loaded
    // ..." drop out while "finish ..." and "reward ..." stay.
    for (const std::string& what : recorder.heard)
      if (what.rfind("ready ", 0) != 0 && what.rfind("loaded ", 0) != 0) ends.push_back(what);
  }
  // The two networks end differently: the videos network reports a finish state, the rewards
  // network a reward and no finish.
  EXPECT_EQ(ends, (std::vector<std::string>{"finish videoInterstitial 2", "reward rewarded coins"}));
}

}  // namespace
