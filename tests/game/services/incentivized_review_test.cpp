// The rating policy across process restarts (a restart rebuilds the policy from the same store)
// and version changes, its log messages, and the prompt's two answers.
#include "services/IncentivizedReview.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/platform/device.h"
#include "screens/RateView.h"
#include "tests/game/services/game_services_fixture.h"

namespace {

// Runs the rating policy through simulated launches and reads its counters and flags back from the
// key-value store. Building the policy reads review_config.json and counts one launch, and a call
// to show(false) counts one event unless the version is skipped. Tests therefore write the
// configuration first, call restart() to gain launches and show() to gain events. The prompt is
// then answered by tapping its buttons by name, and the stored state decides what the next run
// does.
engine::KeyValueStore& store() { return engine::KeyValueStore::get(); }

// The limits go in the order launches, events, launches before a reminder. The skip flag is
// written as the word true or false because the policy accepts only a JSON boolean there.
std::string config(int launches, int events, int reminding, bool skip = false) {
  return engine::format(R"({"android": {"LaunchLimit": %d, "UserEventLimit": %d, "LaunchForReminding": %d,
      "SkipThisVersion": %s, "Reward": 20, "Url": "https://store.morvil.example/app"}})",
                        launches, events, reminding, skip ? "true" : "false");
}

class ReviewTest : public game_services_testing::GameServicesTest {
 protected:
  void SetUp() override {
    GameServicesTest::SetUp();
    // The version and the URL switch belong to the process, not to the test. The version is also
    // part of a store key, IR_1.0.0, so it is fixed here and put back in TearDown.
    savedVersion_ = engine::device::appVersion();
    engine::device::setAppVersion("1.0.0");
    engine::device::setOpenUrlEnabled(false);
    writeAsset("review_config.json", config(2, 3, 2));
  }
  void TearDown() override {
    engine::device::setAppVersion(savedVersion_);
    GameServicesTest::TearDown();
  }
  // A new process: the policy is built again from the store as it is.
  IncentivizedReview* restart() {
    // Dropping the instance leaves the store as it is; building the next one at once counts the
    // new launch even if the caller ignores the result.
    IncentivizedReview::resetForTests();
    return IncentivizedReview::getInstance();
  }
  bool show() { return IncentivizedReview::getInstance()->show(false); }
  RateView* prompt() {
    const auto& kids = scene()->getChildren();
    // The prompt is added with the highest z-order, so it can only be the last child; any other
    // last child gives nullptr.
    return kids.empty() ? nullptr : dynamic_cast<RateView*>(kids.back());
  }
  void answer(const char* item) {
    frame();
    // A prompt must be showing, because the result of prompt() is used without a check.
    tap(prompt()->findByName(item));
  }

 private:
  std::string savedVersion_;
};

TEST_F(ReviewTest, ReadsTheConfigurationAndCountsTheLaunch) {
  // Capturing starts before the first getInstance(), since the configuration line is printed while
  // the policy is built.
  testing::internal::CaptureStdout();
  IncentivizedReview* r = IncentivizedReview::getInstance();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "LL: 2  UEL: 3 LFR: 2 RW: 20 URL: https://store.morvil.example/app\n");
  EXPECT_EQ(r->launchLimit, 2);
  EXPECT_EQ(r->userEventLimit, 3);
  EXPECT_EQ(r->launchForReminding, 2);
  EXPECT_EQ(r->ratingReward, 20);
  EXPECT_FALSE(r->skipThisVersion);
  EXPECT_EQ(store().getInt("IR_NumberOfLaunch"), 1);
  // The default is true, so reading false proves that the key was written and is not merely
  // absent.
  EXPECT_FALSE(store().getBool("IR_1.0.0", true));
  IncentivizedReview::getInstance();
  EXPECT_EQ(store().getInt("IR_NumberOfLaunch"), 1) << "one launch per process";
}

TEST_F(ReviewTest, MissingMembersReadAsZeroAndUnparsableTextCountsNothing) {
  // The limit under "ios" is not read, so LaunchLimit is 0 and not 9, and a SkipThisVersion of 1
  // is a number, not true.
  writeAsset("review_config.json", R"({"ios": {"LaunchLimit": 9}, "android": {"SkipThisVersion": 1}})");
  IncentivizedReview* r = IncentivizedReview::getInstance();
  EXPECT_EQ(r->launchLimit, 0);
  EXPECT_FALSE(r->skipThisVersion) << "only true skips";
  EXPECT_EQ(r->url, "");
  EXPECT_EQ(store().getInt("IR_NumberOfLaunch"), 1);

  writeAsset("review_config.json", "{\"android\": ");
  testing::internal::CaptureStdout();
  r = restart();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  // The text breaks off in the middle, so this launch is not counted and the 1 is left from the
  // first build.
  EXPECT_EQ(store().getInt("IR_NumberOfLaunch"), 1);
  EXPECT_TRUE(show()) << "with every limit at 0 the prompt shows";
}

TEST_F(ReviewTest, EnoughEventsAndLaunchesShowThePromptOnTheSecondRun) {
  EXPECT_FALSE(show());
  EXPECT_TRUE(logged("IR significant event needed 1"));
  EXPECT_FALSE(show());
  // The third event reaches the limit of 3, so now the launches hold the prompt back: 1 of 2. The
  // restart makes it 2, and the fourth event shows the prompt.
  EXPECT_FALSE(show());
  EXPECT_TRUE(logged("IR number of launches needed for rate 1 2"));
  restart();
  EXPECT_TRUE(show());
  EXPECT_EQ(store().getInt("IR_SignificantEventCount"), 4);
  EXPECT_NE(prompt(), nullptr);
  EXPECT_EQ(prompt()->getLocalZOrder(), INT_MAX);
}

TEST_F(ReviewTest, DecliningStartsTheReminderModeFromTheNextRun) {
  // Two launches and then three events meet both limits, so the third show() brings up the prompt.
  restart();
  restart();
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(show());
  ASSERT_TRUE(show());
  answer("no");
  EXPECT_EQ(prompt(), nullptr);
  EXPECT_TRUE(store().getBool("IR_InReminderMode"));
  EXPECT_EQ(store().getInt("IR_SignificantEventCount"), 0);
  EXPECT_EQ(store().getInt("IR_NumberOfLaunch"), 0);

  // The three events are enough again, but the decline set the launches to 0 and the limit of 2
  // has to be reached anew. The two restarts below count 1 and then 2, and the second one lets the
  // reminder show.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(show());
  EXPECT_TRUE(logged("IR number of launches needed for rate 0 2")) << "this run keeps the normal limit";
  restart();
  EXPECT_FALSE(show());
  EXPECT_TRUE(logged("IR number of launches needed for reminding 1 2"));
  restart();
  EXPECT_TRUE(show());
}

TEST_F(ReviewTest, AcceptingOpensTheStorePageAndNeverAsksAgainUntilANewVersion) {
  restart();
  restart();
  for (int i = 0; i < 2; ++i) show();
  ASSERT_TRUE(show());
  answer("yes");
  EXPECT_TRUE(logged("accepted"));
  ASSERT_EQ(events("url").size(), 1u);
  EXPECT_NE(events("url")[0].find("https://store.morvil.example/app"), std::string::npos);
  EXPECT_TRUE(store().getBool("IR_UserRated"));

  int before = store().getInt("IR_SignificantEventCount");
  restart();
  EXPECT_FALSE(show());
  EXPECT_TRUE(logged("IR is already rated"));
  EXPECT_EQ(store().getInt("IR_SignificantEventCount"), before + 1) << "the event still counts";

  // A version the store has not seen clears the rated flag and the events, and its first launch
  // counts as 1.
  engine::device::setAppVersion("1.1.0");
  restart();
  EXPECT_FALSE(store().getBool("IR_UserRated"));
  EXPECT_EQ(store().getInt("IR_NumberOfLaunch"), 1);
  EXPECT_EQ(store().getInt("IR_SignificantEventCount"), 0);
  EXPECT_FALSE(show());
  EXPECT_TRUE(logged("IR significant event needed 1"));
}

TEST_F(ReviewTest, DebugShowsRegardlessAndSkipShowsNothing) {
  // Marks version 1.0.0 as already seen. Otherwise building the policy would treat it as new and
  // clear the rated flag set on the next line, and the debug call would prove nothing about it.
  store().setBool("IR_1.0.0", false);
  store().setBool("IR_UserRated", true);
  EXPECT_TRUE(IncentivizedReview::getInstance()->show(true));
  EXPECT_TRUE(logged("IR in debug"));
  EXPECT_EQ(store().getInt("IR_SignificantEventCount"), 0);

  // With every limit at 0 only the skip flag can hold the prompt back, and it does so even for a
  // debug call. No event is counted either.
  writeAsset("review_config.json", config(0, 0, 0, true));
  restart();
  EXPECT_FALSE(IncentivizedReview::getInstance()->show(true));
  EXPECT_FALSE(show());
  EXPECT_TRUE(logged("IR skip this version for rating"));
  EXPECT_EQ(store().getInt("IR_SignificantEventCount"), 0);
}

TEST_F(ReviewTest, ThePromptSwallowsTouchesAndIgnoresTapsBesideItsButtons) {
  ASSERT_TRUE(IncentivizedReview::getInstance()->show(true));
  frame();
  bool reached = false;
  auto* listener = engine::TouchListener::create();
  listener->onTouchBegan = [&](engine::Touch*) { return reached = true; };
  engine::Engine::get().getTouchDispatcher().addListener(listener, scene());
  tapAt({20, 900});
  EXPECT_FALSE(reached);
  EXPECT_NE(prompt(), nullptr);
  EXPECT_FALSE(store().getBool("IR_UserRated"));
}

}  // namespace

namespace {

// Counters the store holds at the largest integer stay there instead of wrapping to negative.
TEST_F(ReviewTest, CountersAtTheLargestIntegerStayThere) {
  testing::internal::CaptureStdout();
  // This first build records the version as seen, so that the restart does not reset the counters.
  // The restart then tries to add a launch and show() an event, each to a counter already at
  // INT_MAX.
  IncentivizedReview::getInstance();
  for (const char* key : {"IR_NumberOfLaunch", "IR_SignificantEventCount"}) store().setInt(key, INT_MAX);
  restart();
  show();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(store().getInt("IR_NumberOfLaunch"), INT_MAX);
  EXPECT_EQ(store().getInt("IR_SignificantEventCount"), INT_MAX);
}

}  // namespace
