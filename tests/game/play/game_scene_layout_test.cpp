// The game screen laid out again for a new frame over the same round: letters, typed word, found
// words, hinted letters, open panels and the wait before the level complete screen all stay, nothing
// sounds again, and the views fit the new frame's column. Keys under an ad's video reach nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/event_log.h"
#include "engine/platform/view.h"
#include "engine/scene/relayout.h"
#include "play/ExtraWordsView.h"
#include "play/GameScene.h"
#include "play/LetterView.h"
#include "play/SecretWordsView.h"
#include "screens/StoreScene.h"
#include "screens/WinLevelScene.h"
#include "services/video_overlay.h"
#include "shell/AppDelegate.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

using engine::Engine;
using engine::KeyEvent;
using engine::Node;
using engine::Size;

// Brings up a real game screen, puts it in some state by direct calls, typed keys or elapsed time,
// then changes the frame under it with reframe() and asks the same screen again. The GameScene
// pointer stays good across a new frame, but its views are replaced, so grid(), wheel() and named
// children have to be looked up anew afterwards. Where silence matters, recordSounds() comes just
// before reframe() and sounds() after it, which keeps the sounds of the set-up out of the result.
// The frame is shared by the tests, so it is put back at the end.
class GameSceneLayoutTest : public screens_testing::ScreensTest {
 protected:
  // Closes an event log that a test left open, since sounds() may not have run, then gives the
  // next test the 540 by 960 frame that fixed positions such as x = 270 count on. The old screen
  // is not laid out for it, as only the frame and search paths matter here.
  void TearDown() override {
    if (engine::events::enabled()) engine::events::close();
    reframe({540, 960}, false);
    ScreensTest::TearDown();
  }

  // A new frame as a window gives it: touches cancelled, the screen set-up run again (on the art this
  // fixture borrows), then the game screen and what lies on it laid out again, as the app's walk does.
  static void reframe(Size frame, bool relayout = true) {
    Engine::get().resizeFrame(frame);
    AppDelegate::applyScreenSetup(*Engine::get().getView());
    // The paths are set again after the set-up and before the relayout, so that the views built
    // next find their art in the borrowed folders whatever paths were in force until then.
    engine::Files::get().setSearchPaths({"res/1x/", "res/"});
    if (relayout) engine::relayoutTree(Engine::get().getRunningScene());
  }
  static void type(const std::string& text) { Engine::get().text(text); }
  static void press(engine::Key key) { Engine::get().key(KeyEvent{.key = key}); }

  // Sound events from here on, read back by sounds().
  void recordSounds() { ASSERT_TRUE(engine::events::open(eventsFile())); }
  // Ends the recording first, so the file is complete when it is read. What comes back are whole
  // event lines rather than file names, so a caller looks for a name inside them.
  std::vector<std::string> sounds() {
    engine::events::close();
    std::ifstream in(eventsFile());
    std::vector<std::string> files;
    for (std::string line; std::getline(in, line);)
      if (line.find("\"type\":\"sound\"") != std::string::npos) files.push_back(line);
    return files;
  }
  std::string eventsFile() const { return (root / "events.jsonl").string(); }

  // Place among the screen's children, where a later one of the same z order is drawn on top. A
  // node that is not a child gives the number of children, which is above any real index, so check
  // that it exists before comparing.
  static int indexOf(Node* child) {
    const auto& kids = screen()->getChildren();
    return static_cast<int>(std::find(kids.begin(), kids.end(), child) - kids.begin());
  }
};

TEST_F(GameSceneLayoutTest, ATypedWordAndTheLetterOrderSurviveANewFrame) {
  // FAIR has four different letters, so each typed key can mean only one tile, unlike THAT with
  // its two Ts. SetUp has already loaded the default words, hence the second load_words(), and the
  // level file must be replaced before start() reads it.
  writeAsset("words_en.txt", "fair\nair\n");
  w_utils::load_words();
  writeLevel(game_testing::kLevel0, R"({"keywords": ["air", "fair"]})");
  GameScene* s = start();
  run(0.5f);
  // The order is taken from the running wheel instead of being written into the test, so the later
  // check holds for whatever order the letters were given.
  const std::u32string letters = wheel()->tileLetters();
  type("fa");
  recordSounds();
  reframe({1280, 720});
  EXPECT_TRUE(sounds().empty()) << "a new frame plays nothing";
  ASSERT_EQ(screen(), s) << "the same screen, laid out again";
  EXPECT_EQ(s->getContentSize().width, Engine::get().getVisibleSize().width);
  EXPECT_EQ(wheel()->tileLetters(), letters);
  EXPECT_EQ(wheel()->selectedWord(), U"FA");
  ASSERT_NE(s->getChildByName("writtenWord"), nullptr);
  // Only the missing half is typed: FA has to be still selected for IR and enter to make FAIR. The
  // word pays one coin on top of the starting 125, which gives 126.
  type("ir");
  press(engine::Key::enter);
  EXPECT_EQ(s->users, std::vector<std::string>{"FAIR"});
  EXPECT_EQ(credit(), 126);
}

TEST_F(GameSceneLayoutTest, FoundWordsHintsAndTheOpenPanelStayAndTheNewViewsFitTheColumn) {
  GameScene* s = start();
  // The hint opens the H of HAT, AT goes to the extra words, and the panel is opened last. State
  // and coins are read after all three, so a relayout that replayed a hint or paid a word again
  // would show as a difference.
  s->onHint();
  s->checkWord(U"AT");
  s->onExtraWords();
  const std::string state = savedState();
  const int coins = credit();
  recordSounds();
  // A wide, a tall and a less wide frame follow each other on one screen, so each layout starts
  // from what the one before left behind.
  for (Size frame : {Size{1280, 720}, Size{480, 800}, Size{900, 600}}) {
    SCOPED_TRACE(frame.width);
    reframe(frame);
    EXPECT_EQ(grid()->getSavedState(), (std::vector<std::string>{"H", ""}));
    EXPECT_EQ(s->whites, std::vector<std::string>{"AT"});
    EXPECT_EQ(savedState(), state);
    EXPECT_EQ(credit(), coins);
    Node* panel = nullptr;
    for (Node* child : s->getChildren())
      if (dynamic_cast<ExtraWordsView*>(child)) panel = child;
    ASSERT_NE(panel, nullptr) << "the extra-words panel is still open";
    EXPECT_GT(indexOf(panel), indexOf(wheel())) << "and still drawn over the wheel";
    const Size visible = Engine::get().getVisibleSize();
    for (const char* name : {"swv", "letterView", "hintButton", "whitelistButton", "shuffleButton",
                             "coinButton", "settingsButton"}) {
      // Sideways a view must stay inside the column, which is read anew for each frame, while up
      // and down it has the whole visible height. One unit of slack allows for rounding.
      const engine::Rect box = s->getChildByName(name)->getBoundingBox();
      EXPECT_GE(box.minX(), s->layoutArea.minX() - 1) << name;
      EXPECT_LE(box.maxX(), s->layoutArea.maxX() + 1) << name;
      EXPECT_GE(box.minY(), -1) << name;
      EXPECT_LE(box.maxY(), visible.height + 1) << name;
    }
  }
  EXPECT_TRUE(sounds().empty());
  int grids = 0;
  // Looking up by name gives a single node even if there are several, so the grids are counted to
  // show that three relayouts left no old one behind.
  for (Node* child : s->getChildren()) grids += child->getName() == "swv";
  EXPECT_EQ(grids, 1) << "the old views are gone";
}

TEST_F(GameSceneLayoutTest, TheStoreStaysOpenOnTop) {
  GameScene* s = start();
  s->openStore();
  reframe({1280, 720});
  // The store is a child of the game screen itself, so being the last child means it is still
  // above the views that were just rebuilt.
  const auto& kids = s->getChildren();
  ASSERT_FALSE(kids.empty());
  EXPECT_NE(dynamic_cast<StoreScene*>(kids.back()), nullptr);
}

TEST_F(GameSceneLayoutTest, AMessageGoesOnWhereItWasAtTheNewWidth) {
  GameScene* s = start();
  s->showNotification("one");
  // After one second the panel has slid in and stands still, 3 below the top edge. The checks then
  // fall 2.25 s and 2.5 s after it was shown. Had the new frame started its 2.4 s again, it would
  // still be there at the second check, only 1.5 s into the new time.
  run(1.0f);
  reframe({1280, 720});
  Node* panel = s->getChildByName("notification");
  ASSERT_NE(panel, nullptr);
  EXPECT_FLOAT_EQ(panel->getPositionY(), Engine::get().getVisibleSize().height - 3);
  EXPECT_FLOAT_EQ(panel->getContentSize().width, 0.95f * s->layoutRect.size.width);
  EXPECT_FLOAT_EQ(panel->getPositionX(), 0.5f * Engine::get().getVisibleSize().width);
  run(1.25f);
  EXPECT_NE(s->getChildByName("notification"), nullptr) << "2.25 s after it was shown";
  run(0.25f);
  EXPECT_EQ(s->getChildByName("notification"), nullptr) << "gone 2.4 s after it was shown, as always";
}

TEST_F(GameSceneLayoutTest, TheWaitBeforeTheLevelCompleteScreenGoesOnWhereItWas) {
  GameScene* s = start();
  s->checkWord(U"HAT");
  s->checkWord(U"THAT");
  // The new frame comes in the middle of the wait. Started again there, the wait would be only 0.7
  // s old at the last check and the level complete screen would not be up yet.
  run(0.6f);
  recordSounds();
  reframe({1280, 720});
  run(0.5f);
  EXPECT_EQ(screen(), s) << "1.1 s after the last word";
  run(0.2f);
  EXPECT_NE(layer<WinLevelScene>(), nullptr) << "1.3 s after it: the wait was not started again";
  EXPECT_EQ(std::count(analytics().begin(), analytics().end(), "logLevelEnd 0"), 1);
  // Recording began 0.6 s after the last word, so a win.mp3 line here would mean that the sound
  // was played after the new frame came.
  for (const std::string& sound : sounds()) EXPECT_NE(sound.find("win.mp3"), std::string::npos) << sound;
}

TEST_F(GameSceneLayoutTest, TheEndOfLevelsMessageIsLaidOutAgain) {
  // The counter equals the total of 600 levels, so none is left to start.
  engine::KeyValueStore::get().setInt("lastLevelEN", 600);
  GameScene* s = start();
  reframe({1280, 720});
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(screenTexts(), std::vector<std::string>{"You finished all levels for now!"});
  // The background, the message and the settings button, once each.
  EXPECT_EQ(s->getChildrenCount(), 3u);
}

TEST_F(GameSceneLayoutTest, TheExtraWordsButtonJumpsInTheColumnOfAWideFrame) {
  GameScene* s = start();
  reframe({1280, 720});
  Node* button = s->getChildByName("whitelistButton");
  const float home = s->layoutArea.minX() + 4;
  // The column has to begin well away from the left edge, or a jump that used a position from the
  // narrow frame could pass unnoticed.
  ASSERT_GT(home, 400);
  EXPECT_FLOAT_EQ(button->getPositionX(), home);
  s->checkWord(U"AT");
  // Samples at 0.3, 0.6, 0.9 and 1.2 s look at the button during and after its jump: it may move
  // up and down, but never sideways.
  for (int i = 0; i < 4; ++i) {
    run(0.3f);
    EXPECT_FLOAT_EQ(button->getPositionX(), home);
  }
}

TEST_F(GameSceneLayoutTest, KeysUnderAnAdVideoReachNothing) {
  GameScene* s = start();
  run(0.5f);
  ASSERT_TRUE(services::VideoOverlay::get().start("videoInterstitial", 5, nullptr));
  run(0.1f);
  type("hat");
  press(engine::Key::enter);
  press(GameScene::kHintKey);
  press(GameScene::kExtraWordsKey);
  EXPECT_TRUE(wheel()->selectedLetters.empty());
  EXPECT_TRUE(s->users.empty());
  // Still the starting coins: no word was paid and no hint was bought.
  EXPECT_EQ(credit(), 125);
  EXPECT_EQ(grid()->getSavedState(), (std::vector<std::string>{"", ""}));
  services::VideoOverlay::get().stop();
  type("hat");
  EXPECT_EQ(wheel()->selectedWord(), U"HAT") << "the keys come back with the level";
}

}  // namespace
