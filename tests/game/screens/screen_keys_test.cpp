// Keys on the screens around play: Return and Space press Continue, Spin and Claim; the rating
// prompt, the settings pane and the panels answer Return and Escape as their buttons do; and while
// an overlay is up no key or typed letter reaches the game screen under it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/keyboard.h"
#include "engine/ui/push_button.h"
#include "play/ExtraWordsView.h"
#include "play/GameScene.h"
#include "play/LetterView.h"
#include "screens/AccessibilityPane.h"
#include "screens/ChooseLanguagePane.h"
#include "screens/RateView.h"
#include "screens/StoreScene.h"
#include "screens/WheelOfFortune.h"
#include "screens/WinLevelScene.h"
#include "services/video_overlay.h"
#include "shell/GameConstants.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

using engine::Engine;
using engine::Key;
using engine::KeyEvent;
using engine::Node;
using engine::ui::PushButton;

class ScreenKeysTest : public screens_testing::ScreensTest {
 protected:
  static bool press(Key key, bool repeat = false) {
    const bool used = Engine::get().key({.key = key, .repeat = repeat});
    Engine::get().step(game_testing::kFrame);
    return used;
  }
  static WinLevelScene* showWin() {
    show(WinLevelScene::createScene({U"HAT"}));
    return layer<WinLevelScene>();
  }
  static bool leftForTheGame() {
    engine::Scene* next = Engine::get().getPendingScene();
    if (!next) next = Engine::get().getRunningScene();
    return !next->getChildren().empty() && dynamic_cast<GameScene*>(next->getChildren().front());
  }
};

TEST_F(ScreenKeysTest, ReturnAndSpacePressContinueOnceItIsEnabled) {
  for (Key key : {Key::enter, Key::space}) {
    setCounter(1);
    showWin();
    EXPECT_FALSE(press(key, true));  // a held key does not press it
    EXPECT_FALSE(leftForTheGame());
    EXPECT_TRUE(press(key));
    EXPECT_TRUE(leftForTheGame()) << engine::keyName(key);
    Engine::get().reset();
  }
}

TEST_F(ScreenKeysTest, OnTheWheelReturnSpinsThenClaimsAndContinueWaitsForIt) {
  setCounter(10);
  WinLevelScene* win = showWin();
  auto* wheel = dynamic_cast<WheelOfFortune*>(win->getChildByName(WinLevelScene::kWheelName));
  ASSERT_NE(wheel, nullptr);
  const int credit = Player::getInstance()->credit;
  EXPECT_TRUE(press(Key::enter));
  auto* spin = wheel->getChildByName<PushButton>("spinButton");
  EXPECT_FALSE(spin->isEnabled());
  EXPECT_EQ(wheel->getChildByName("base")->getNumberOfRunningActions(), 1u);
  EXPECT_TRUE(press(Key::space));  // spinning: the wheel takes the key and nothing happens
  EXPECT_FALSE(leftForTheGame());
  run(WheelOfFortune::kTurnSeconds + WheelOfFortune::kStopSeconds + 0.2f);
  ASSERT_EQ(spin->getTag(), 1);
  EXPECT_TRUE(press(Key::enter));
  EXPECT_EQ(Player::getInstance()->credit, credit + wheel->prize);
  EXPECT_TRUE(press(Key::enter));  // claimed: nothing more to press until the wheel goes
  EXPECT_EQ(Player::getInstance()->credit, credit + wheel->prize);
  EXPECT_FALSE(leftForTheGame());
  run(2.1f);
  EXPECT_EQ(win->getChildByName(WinLevelScene::kWheelName), nullptr);
  EXPECT_TRUE(press(Key::enter));
  EXPECT_TRUE(leftForTheGame());
}

TEST_F(ScreenKeysTest, TheRatingPromptAnswersReturnAndEscapeAsItsButtons) {
  struct Case {
    Key key;
    const char* storedKey;
  } cases[] = {{Key::enter, "IR_UserRated"}, {Key::escape, "IR_InReminderMode"}};
  for (const Case& c : cases) {
    useRatingConfig(screens_testing::kAlwaysAsk);
    setCounter(1);
    showWin();
    tap(find(WinLevelScene::kContinueName));
    ASSERT_NE(find("yes"), nullptr);
    EXPECT_TRUE(press(Key::space));  // the prompt takes it: Continue under it is not pressed again
    EXPECT_FALSE(leftForTheGame());
    EXPECT_TRUE(press(c.key));
    EXPECT_EQ(find("yes"), nullptr) << engine::keyName(c.key);
    EXPECT_TRUE(engine::KeyValueStore::get().getBool(c.storedKey, false)) << engine::keyName(c.key);
    engine::KeyValueStore::get().remove(c.storedKey);
    Engine::get().reset();
  }
}

TEST_F(ScreenKeysTest, ThePaneClosesOnEscapeAndReturnPicksTheLanguageInUse) {
  start();
  int closed = 0;
  auto* pane = ChooseLanguagePane::create();
  pane->onClose = [&closed] { ++closed; };
  screen()->addChild(pane, 1000);
  EXPECT_TRUE(press(Key::escape));
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(find(ChooseLanguagePane::kName), nullptr);

  screen()->addChild(ChooseLanguagePane::create(), 1000);
  engine::Scene* before = Engine::get().getRunningScene();
  EXPECT_TRUE(press(Key::enter));
  EXPECT_NE(Engine::get().getRunningScene(), before);
  EXPECT_TRUE(engine::KeyValueStore::get().getBool(KEY_LANGUAGE_SELECTED, false));
  EXPECT_EQ(Localization::getInstance()->getLanguageCode(), 0);
}

// Typed letters and Return would trace HAT and enter it on the game screen; with any of these
// overlays up they reach only the overlay, and Escape closes those that close.
TEST_F(ScreenKeysTest, KeysReachOnlyTheOverlayOnTop) {
  struct Case {
    const char* name;
    std::function<void(GameScene*)> open;
    bool escapeCloses;
  } cases[] = {
      {"store", [](GameScene* s) { StoreScene::openOver(s); }, true},
      {"settings pane", [](GameScene* s) { s->addChild(ChooseLanguagePane::create(), 1000); }, true},
      {"accessibility panel", [](GameScene* s) { s->addChild(AccessibilityPane::create(), 1000); }, true},
      {"extra words", [](GameScene* s) { s->onExtraWords(); }, true},
      {"video", [](GameScene*) { services::VideoOverlay::get().start("videoInterstitial", 4, nullptr); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameScene* s = start();
    c.open(s);
    Engine::get().step(game_testing::kFrame);
    EXPECT_TRUE(Engine::get().text("hat"));
    EXPECT_TRUE(press(Key::f1));
    EXPECT_TRUE(wheel()->selectedLetters.empty());
    EXPECT_TRUE(s->users.empty());
    EXPECT_EQ(Player::getInstance()->credit, 125);  // no hint bought
    press(Key::escape);
    EXPECT_EQ(services::VideoOverlay::get().isShowing(), !c.escapeCloses);
    if (c.escapeCloses) {
      // Closed: the keys reach the game screen again.
      EXPECT_TRUE(Engine::get().text("hat"));
      EXPECT_EQ(wheel()->selectedLetters.size(), 3u);
    }
    services::VideoOverlay::get().stop();
    Engine::get().reset();
  }
}

TEST_F(ScreenKeysTest, TheExtraWordsPanelScrollsByKeysAndTheWheelAndClosesOnReturn) {
  GameScene* s = start();
  for (int i = 0; i < 40; ++i) s->whites.push_back(std::string(3, static_cast<char>('a' + i % 26)));
  s->onExtraWords();
  Node* rows = find("rows");
  ASSERT_NE(rows, nullptr);
  const float top = rows->getPositionY();
  EXPECT_TRUE(press(Key::down));
  const float line = rows->getPositionY() - top;
  EXPECT_GT(line, 0);
  EXPECT_TRUE(press(Key::pageDown));
  EXPECT_GT(rows->getPositionY() - top, 5 * line);
  EXPECT_TRUE(press(Key::end));
  EXPECT_FLOAT_EQ(rows->getPositionY(), 0);
  EXPECT_TRUE(Engine::get().wheel({.location = {270, 480}, .dy = 1}));
  EXPECT_NEAR(rows->getPositionY(), -line, 0.01f);
  EXPECT_TRUE(press(Key::home));
  EXPECT_FLOAT_EQ(rows->getPositionY(), top);
  EXPECT_TRUE(press(Key::enter));
  EXPECT_EQ(find("rows"), nullptr);
}

}  // namespace
