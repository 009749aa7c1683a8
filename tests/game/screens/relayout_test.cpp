// A frame that changes size: the screen in play is built again for it, except a level complete
// screen whose wheel of fortune may have been spun, and a screen already queued is the one rebuilt.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/files.h"
#include "engine/platform/view.h"
#include "play/GameScene.h"
#include "screens/WinLevelScene.h"
#include "shell/AppDelegate.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

using engine::Engine;
using engine::Scene;

class RelayoutTest : public screens_testing::ScreensTest {
 protected:
  void TearDown() override {
    resize({540, 960});
    engine::Files::get().setSearchPaths({"res/1x/", "res/"});
    ScreensTest::TearDown();
  }
  // A frame of the same resource set as the fixture's art; the new layout is built by the next frame.
  void resize(engine::Size frame) {
    Engine::get().resizeFrame(frame);
    Engine::get().step(game_testing::kFrame);
  }
  AppDelegate app;  // answers the engine's frame-changed call
};

TEST_F(RelayoutTest, TheGameScreenIsBuiltAgainForTheNewFrame) {
  start();
  Scene* before = Engine::get().getRunningScene();
  resize({480, 800});
  ASSERT_NE(screen(), nullptr);
  EXPECT_NE(Engine::get().getRunningScene(), before);
  EXPECT_EQ(Engine::get().getView()->getDesignResolutionSize(), (engine::Size{576, 960}));
  EXPECT_EQ(screen()->getContentSize(), (engine::Size{576, 960}));
}

TEST_F(RelayoutTest, ALevelCompleteScreenWithItsWheelStaysAsItIs) {
  for (int counter : {1, 10}) {
    setCounter(counter);
    show(WinLevelScene::createScene({U"HAT", U"THAT"}));
    Scene* before = Engine::get().getRunningScene();
    resize(counter == 1 ? engine::Size{480, 800} : engine::Size{540, 960});
    auto* win = layer<WinLevelScene>();
    ASSERT_NE(win, nullptr) << counter;
    // Without a wheel the screen is built again with its words; a second wheel would pay twice.
    EXPECT_EQ(Engine::get().getRunningScene() == before, counter == 10) << counter;
    EXPECT_EQ(win->writtenWords, (std::vector<std::u32string>{U"HAT", U"THAT"})) << counter;
  }
}

TEST_F(RelayoutTest, TheQueuedScreenIsTheOneBuiltAgain) {
  start();
  Engine::get().replaceScene(WinLevelScene::createScene({U"HAT"}));
  resize({480, 800});
  auto* win = layer<WinLevelScene>();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->getContentSize(), (engine::Size{576, 960}));
}

}  // namespace
