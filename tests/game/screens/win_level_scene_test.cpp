// The level complete screen: where the written words go, when the wheel of fortune holds Continue
// back, and what Continue leads to (rating prompt, interstitial, the next level, exactly once).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/push_button.h"
#include "play/GameScene.h"
#include "play/WordComp.h"
#include "screens/RateView.h"
#include "screens/WheelOfFortune.h"
#include "screens/WinLevelScene.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

using engine::Node;
using engine::Vec2;
using engine::ui::PushButton;

// Builds the level complete screen for a chosen level counter, word list and screen size, then
// checks the layout or presses Continue and looks at which screen is running. The counter must be
// set before showWin(), because the wheel is decided while the screen is built. Some tests change
// the design resolution, which belongs to the shared engine, so TearDown puts 540 x 960 back for
// the tests that follow.
class WinLevelSceneTest : public screens_testing::ScreensTest {
 protected:
  void TearDown() override {
    ScreensTest::TearDown();
    engine::Engine::get().getView()->setDesignResolutionSize(540, 960, engine::ResolutionPolicy::noBorder);
  }
  static WinLevelScene* showWin(std::vector<std::u32string> words = {U"HAT"}) {
    show(WinLevelScene::createScene(std::move(words)));
    return layer<WinLevelScene>();
  }
  static PushButton* continueButton() {
    return dynamic_cast<PushButton*>(find(WinLevelScene::kContinueName));
  }
};

// The lengths run 2, 3, 4, 5 and start again, so words(5) gives AA, AAA, AAAA, AAAAA, AA and a
// list mixes short and long rows.
std::vector<std::u32string> words(size_t n) {
  std::vector<std::u32string> out;
  for (size_t i = 0; i < n; ++i) out.push_back(std::u32string(i % 4 + 2, U'A'));
  return out;
}

TEST_F(WinLevelSceneTest, WordsSitTwoToARowAndAnOddLastOneCentred) {
  // On 540 x 960 the two columns are centred at a quarter and three quarters of the width, 135 and
  // 405. The first row is at 0.84 * 960 = 806.4 and each next one is 54 lower, so the fifth word
  // stands alone at x 270 in the third row, at 806.4 - 108 = 698.4.
  struct Case {
    engine::Size visible;
    size_t n;
    std::vector<Vec2> centres;
  } cases[] = {
      {{540, 960}, 0, {}},
      {{540, 960}, 1, {{270, 806.4f}}},
      {{540, 960}, 2, {{135, 806.4f}, {405, 806.4f}}},
      {{540, 960}, 5, {{135, 806.4f}, {405, 806.4f}, {135, 752.4f}, {405, 752.4f}, {270, 698.4f}}},
      // A squat screen: a centred column 600 wide starting at x 60; rows 60 apart.
      {{720, 960}, 3, {{210, 806.4f}, {510, 806.4f}, {360, 746.4f}}},
  };
  for (const Case& c : cases) {
    // The size is set before the screen is built, because the expected centres depend on it.
    engine::Engine::get().getView()->setDesignResolutionSize(c.visible.width, c.visible.height,
                                                             engine::ResolutionPolicy::showAll);
    WinLevelScene* win = showWin(words(c.n));
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->rowScale(), 1.f);  // short lists keep their full size
    ASSERT_EQ(win->wordComps.size(), c.n);
    ASSERT_EQ(win->calculatePositions().size(), c.n);
    for (size_t i = 0; i < c.n; ++i) {
      EXPECT_NEAR(win->wordComps[i]->getPositionX(), c.centres[i].x, 0.01f) << c.n << " words, row " << i;
      EXPECT_NEAR(win->wordComps[i]->getPositionY(), c.centres[i].y, 0.01f) << c.n << " words, row " << i;
      EXPECT_TRUE(win->wordComps[i]->opened);
      EXPECT_EQ(win->wordComps[i]->word, win->writtenWords[i]);
    }
  }
}

TEST_F(WinLevelSceneTest, ALongListShrinksItsRowsToEndAboveContinue) {
  // At full size these lists would run too low: 30 words on a 540 wide screen make 15 rows, and
  // with 54 between them the last centre would be at 806.4 - 14 * 54 = 50.4.
  struct Case {
    engine::Size visible;
    size_t n;
  } cases[] = {{{576, 960}, 14}, {{576, 960}, 49}, {{540, 960}, 30}, {{720, 960}, 49}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + " words on " + std::to_string(int(c.visible.width)));
    engine::Engine::get().getView()->setDesignResolutionSize(c.visible.width, c.visible.height,
                                                             engine::ResolutionPolicy::showAll);
    WinLevelScene* win = showWin(words(c.n));
    ASSERT_NE(win, nullptr);
    EXPECT_LT(win->rowScale(), 1.f);
    // Continue at its largest pulse.
    const engine::Rect button = continueButton()->getBoundingBox();
    // The pulse grows the button about its centre, so its highest edge is half of 1.11 times its
    // height above midY().
    const float top = button.midY() + 1.11f * button.size.height / 2;
    float lowest = c.visible.height;
    for (WordComp* row : win->wordComps) lowest = std::min(lowest, row->getBoundingBox().minY());
    EXPECT_GT(lowest, top);
    // The rows keep their order and their two columns.
    EXPECT_GT(win->wordComps[0]->getPositionY(), win->wordComps[2]->getPositionY());
    // Words 0 and 2 are neighbours in one column, and words 0 and 1 share a row.
    EXPECT_LT(win->wordComps[0]->getPositionX(), win->wordComps[1]->getPositionX());
  }
}

TEST_F(WinLevelSceneTest, EveryTenthLevelTheWheelHoldsContinueUntilItFinishes) {
  // The wheel appears when the counter is a multiple of ten, except at 0, where no level has been
  // counted yet.
  struct Case {
    int counter;
    bool wheel;
  } cases[] = {{0, false}, {1, false}, {9, false}, {10, true}, {11, false}, {20, true}, {600, true}};
  for (const Case& c : cases) {
    setCounter(c.counter);
    WinLevelScene* win = showWin();
    auto* wheel = dynamic_cast<WheelOfFortune*>(win->getChildByName(WinLevelScene::kWheelName));
    EXPECT_EQ(wheel != nullptr, c.wheel) << "counter " << c.counter;
    EXPECT_EQ(continueButton()->isEnabled(), !c.wheel) << "counter " << c.counter;
    if (!wheel) continue;
    EXPECT_EQ(wheel->getLocalZOrder(), 1000);
    // Continue is held back even when pressed.
    tap(continueButton());
    EXPECT_EQ(layer<WinLevelScene>(), win);
    ASSERT_TRUE(wheel->onFinish);
    // Calling onFinish directly stands for a finished claim without running the spin. It removes
    // the wheel from the screen, so the wheel pointer is not used after this.
    wheel->onFinish();
    EXPECT_EQ(win->getChildByName(WinLevelScene::kWheelName), nullptr);
    EXPECT_TRUE(continueButton()->isEnabled());
  }
}

TEST_F(WinLevelSceneTest, ContinueShowsAnInterstitialAfterLevelsFiveEightEleven) {
  // An interstitial is due from counter 5 on, whenever the counter leaves 2 when divided by 3: 5,
  // 8, 11 and 599 = 3 * 199 + 2. Counter 2 has the same remainder but comes too early.
  struct Case {
    int counter;
    bool ad;
  } cases[] = {{1, false}, {2, false}, {4, false}, {5, true}, {6, false}, {8, true}, {11, true}, {599, true}};
  for (const Case& c : cases) {
    setCounter(c.counter);
    showWin();
    // The placement is made ready before the press, so finding it not ready afterwards means that
    // the press showed the video.
    services::VideoAds::get().setReady("videoInterstitial", true);
    tap(continueButton());
    // Showing the video uses the ready placement up.
    EXPECT_EQ(!services::VideoAds::get().isReady("videoInterstitial"), c.ad) << "counter " << c.counter;
    EXPECT_NE(layer<GameScene>(), nullptr) << "counter " << c.counter;
    // The video would cover the next case's screen and take its touches.
    services::VideoOverlay::get().stop();
    services::VideoAds::get().reset();
  }
}

TEST_F(WinLevelSceneTest, ASecondPressBeforeTheSceneChangesIsIgnored) {
  // The policy counts every press it is asked about but never asks here.
  useRatingConfig(R"({"android": {"UserEventLimit": 100}})");
  setCounter(1);
  showWin();
  // Both presses come before the step that changes the scene. If the second one counted, the event
  // count would be 2 and the level counter 3.
  tap(continueButton(), false);
  tap(continueButton(), false);
  engine::Engine::get().step(game_testing::kFrame);
  ASSERT_NE(layer<GameScene>(), nullptr);
  EXPECT_EQ(engine::KeyValueStore::get().getInt("IR_SignificantEventCount", 0), 1);
  EXPECT_EQ(counter(), 2);
  EXPECT_EQ(layer<GameScene>()->currentLevel, 2);
}

TEST_F(WinLevelSceneTest, AShownRatingPromptKeepsTheScreenUntilContinueIsPressedAgain) {
  useRatingConfig(screens_testing::kAlwaysAsk);
  setCounter(1);
  WinLevelScene* win = showWin();
  tap(continueButton());
  EXPECT_EQ(layer<WinLevelScene>(), win);
  Node* prompt = nullptr;
  for (Node* child : engine::Engine::get().getRunningScene()->getChildren())
    if (dynamic_cast<RateView*>(child)) prompt = child;
  ASSERT_NE(prompt, nullptr);
  tap(find("no"));
  // Declining counts from zero again; this policy asks at once, so the next press asks again.
  tap(continueButton());
  EXPECT_EQ(layer<WinLevelScene>(), win);
  // The policy is replaced while the second prompt is still open. Declining closes that prompt,
  // and the press after it meets a policy that does not ask, so the game opens.
  useRatingConfig(screens_testing::kNeverAsk);
  tap(find("no"));
  tap(continueButton());
  EXPECT_NE(layer<GameScene>(), nullptr);
}

TEST_F(WinLevelSceneTest, GoToGameChangesTheSceneThroughTheMainThreadQueue) {
  setCounter(1);
  WinLevelScene* win = showWin();
  win->goToGame();
  // goToGame() only queues the change, so the old screen is still the running one until frames are
  // stepped.
  EXPECT_EQ(layer<WinLevelScene>(), win);
  engine::Engine::get().step(game_testing::kFrame);
  engine::Engine::get().step(game_testing::kFrame);
  EXPECT_NE(layer<GameScene>(), nullptr);
}

}  // namespace
