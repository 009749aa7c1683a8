// The game screen's choice of level: a fresh start, a resumed saved state, saved values that cannot
// be resumed, a changed level file, no level left and a level file that is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>

#include "engine/ui/push_button.h"
#include "play/WordComp.h"
#include "tests/game/play/game_scene_fixture.h"

namespace {

using game_testing::kLevel0;

class GameSceneStateTest : public game_testing::GameSceneTest {
 protected:
  // Written prefixes of the grid's rows.
  static std::vector<std::string> rows() { return grid()->getSavedState(); }
  // Stores a saved state for a level that was started before (so its changed-level flag is set).
  static void saveState(const std::string& json) {
    engine::KeyValueStore::get().setString("gameDataEN_new", json);
    engine::KeyValueStore::get().setInt("lastLevelEN", 1);
    engine::KeyValueStore::get().setBool("820LEVEL", true);
  }
};

TEST_F(GameSceneStateTest, FreshStartAdvancesTheCounterReportsAndSavesAtOnce) {
  GameScene* s = start();
  ASSERT_TRUE(s && s->isPlaying());
  EXPECT_EQ(s->level.levelId, kLevel0);
  EXPECT_EQ(counter(), 1);
  EXPECT_EQ(s->currentLevel, 1);
  EXPECT_EQ(s->totalLevels, 600);
  EXPECT_EQ(analytics(), std::vector<std::string>{"logLevelStart 0"});
  EXPECT_TRUE(engine::KeyValueStore::get().getBool("820LEVEL", false));
  EXPECT_EQ(savedState(),
            "{\n"
            "    \"path\": \"levels/en/easy/level_820.json\",\n"
            "    \"writtens\": [\n"
            "        \"\",\n"
            "        \"\"\n"
            "    ],\n"
            "    \"whites\": [],\n"
            "    \"users\": []\n"
            "}");
}

TEST_F(GameSceneStateTest, UnusableSavedValuesStartTheNextLevelAndSayWhy) {
  writeLevel("levels/en/easy/level_5.json", R"({"keywords": [], "whitelist": ["at"]})");
  struct Case {
    const char* value;
    const char* log;  // nullptr: quietly fresh
  } cases[] = {
      {"{}", nullptr},
      {R"({"a": 1})", nullptr},
      {"this is not json at all", "not a JSON object"},
      {"[1, 2, 3, 4, 5, 6]", "not a JSON object"},
      {R"({"writtens": ["H", ""]})", "has no path"},
      {R"({"path": 1234567890})", "has no path"},
      {R"({"path": "words_en.txt"})", "is not a level"},
      {R"({"path": "levels/en/../../../etc/passwd.json"})", "is not a level"},
      {R"({"path": "levels/tr/easy/level_1392.json"})", "is not a level"},
      {R"({"path": "levels/en/easy/level_1.json"})", "cannot be read"},
      {R"({"path": "levels/en/easy/level_5.json"})", "has no target words"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    logs.clear();
    engine::KeyValueStore::get().setString("gameDataEN_new", c.value);
    engine::KeyValueStore::get().setInt("lastLevelEN", 0);
    GameScene* s = start();
    ASSERT_TRUE(s && s->isPlaying());
    EXPECT_EQ(s->level.levelId, kLevel0);
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(savedState().find("\"path\": \"levels/en/easy/level_820.json\""), 6u);
    if (c.log) {
      EXPECT_TRUE(logged(c.log)) << "expected a log line with: " << c.log;
    }
    engine::Engine::get().reset();
  }
}

// A saved state that is there but cannot be resumed belonged to the level in play: that level is
// played again from its start, the counter stays, and no level is skipped.
TEST_F(GameSceneStateTest, ADamagedStateReplaysTheLevelInPlay) {
  const char* damaged[] = {"this is not json at all", "[1, 2, 3, 4, 5, 6]", R"({"writtens": ["H", ""]})",
                           R"({"path": "levels/en/easy/level_1.json"})"};
  for (const char* value : damaged) {
    SCOPED_TRACE(value);
    engine::KeyValueStore::get().setString("gameDataEN_new", value);
    engine::KeyValueStore::get().setInt("lastLevelEN", 2);
    GameScene* s = start();
    ASSERT_TRUE(s && s->isPlaying());
    EXPECT_EQ(s->level.levelId, game_testing::kLevel1);
    EXPECT_EQ(counter(), 2);
    EXPECT_EQ(s->currentLevel, 2);
    EXPECT_EQ(rows(), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(savedState().find("\"path\": \"levels/en/moderate/level_12645.json\""), 6u);
    engine::Engine::get().reset();
  }
}

TEST_F(GameSceneStateTest, ResumeRestoresRowsAndWordsAndIgnoresWhatDoesNotFit) {
  saveState(R"({"path": "levels/en/easy/level_820.json",
                "writtens": ["HATTER", "TH", "EXTRA", "ROWS"],
                "whites": ["AT", 7, "AT", "HA"],
                "users": ["HAT"]})");
  GameScene* s = start();
  ASSERT_TRUE(s && s->isPlaying());
  EXPECT_EQ(s->level.levelId, kLevel0);
  EXPECT_EQ(rows(), (std::vector<std::string>{"HAT", "TH"}));
  EXPECT_EQ(s->whites, (std::vector<std::string>{"AT", "HA"}));
  EXPECT_EQ(s->users, std::vector<std::string>{"HAT"});
  EXPECT_EQ(counter(), 1);
  EXPECT_EQ(s->currentLevel, 1);
  EXPECT_TRUE(analytics().empty());
  EXPECT_NE(savedState().find("\"writtens\": [\n        \"HAT\",\n        \"TH\"\n    ]"), std::string::npos);
}

TEST_F(GameSceneStateTest, MissingListsReadAsEmpty) {
  saveState(R"({"path": "levels/en/easy/level_820.json", "whites": "AT", "writtens": {"a": 1}})");
  GameScene* s = start();
  ASSERT_TRUE(s && s->isPlaying());
  EXPECT_EQ(rows(), (std::vector<std::string>{"", ""}));
  EXPECT_TRUE(s->whites.empty());
  EXPECT_TRUE(s->users.empty());
}

TEST_F(GameSceneStateTest, ChangedLevelFileResumesEmptyAndSavesTheEmptiedState) {
  saveState(R"({"path": "levels/en/easy/level_820.json", "writtens": ["H", "THAT"], "whites": ["AT"],
                "users": ["THAT"]})");
  engine::KeyValueStore::get().remove("820LEVEL");
  GameScene* s = start();
  ASSERT_TRUE(s && s->isPlaying());
  EXPECT_EQ(s->level.levelId, kLevel0);
  EXPECT_EQ(rows(), (std::vector<std::string>{"", ""}));
  EXPECT_TRUE(s->whites.empty() && s->users.empty());
  EXPECT_NE(savedState().find("\"whites\": [],\n    \"users\": []"), std::string::npos);
}

TEST_F(GameSceneStateTest, NoLevelLeftShowsTheMessageAndOnlyTheSettingsButton) {
  engine::KeyValueStore::get().setInt("lastLevelEN", 600);
  GameScene* s = start();
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(screenTexts(), std::vector<std::string>{"You finished all levels for now!"});
  // The background, the message and the way to the settings pane (and the other language).
  ASSERT_EQ(s->getChildrenCount(), 3u);
  auto* settings = dynamic_cast<engine::ui::PushButton*>(s->getChildren().back());
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->getNormalImage(), "btn_settings.png");
  EXPECT_EQ(savedState(), "<none>");
  EXPECT_EQ(counter(), 600);
}

TEST_F(GameSceneStateTest, MissingLevelFileShowsTheMessageAndKeepsTheCounter) {
  std::filesystem::remove(root / "res" / kLevel0);
  GameScene* s = start();
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(screenTexts(), std::vector<std::string>{"You finished all levels for now!"});
  EXPECT_EQ(counter(), 0);
  EXPECT_EQ(savedState(), "<none>");
  EXPECT_TRUE(logged("has no target words"));
}

TEST_F(GameSceneStateTest, FirstLevelTutorialLeavesOutTracedWords) {
  saveState(R"({"path": "levels/en/easy/level_820.json", "writtens": ["HAT", ""], "users": ["HAT"]})");
  start();
  run(0.5f);
  EXPECT_EQ(wheel()->tutorialWords, std::vector<std::u32string>{U"THAT"});
}

TEST_F(GameSceneStateTest, ResumedCompleteGridFinishesTheLevel) {
  saveState(
      R"({"path": "levels/en/easy/level_820.json", "writtens": ["HAT", "THAT"], "users": ["HAT", "THAT"]})");
  start();
  run(1.0f);
  EXPECT_TRUE(analytics().empty());
  run(0.4f);
  EXPECT_EQ(std::count(analytics().begin(), analytics().end(), "logLevelEnd 0"), 1);
  EXPECT_EQ(savedState(), "{}");
}

}  // namespace

namespace {

// A forged saved state: words of 100,000 letters, words of no level and repeated rows are dropped
// on resume, so the screen costs what a real state costs; and a counter stored at INT32_MIN with
// a resumed level reports -1 instead of overflowing.
TEST_F(GameSceneStateTest, AForgedStateKeepsOnlyWhatTheLevelAllows) {
  const std::string huge(100000, 'T');
  // The level: HAT and THAT on a wheel of T H A T; words of the list: at, ah, ha, tat, ...
  saveState(R"({"path": "levels/en/easy/level_820.json", "writtens": ["HA", ")" + huge + R"(", "X"],
                "whites": [")" +
            huge + R"(", "AH", "TAT", "TATT", "HAT"], "users": [")" + huge + R"(", "HAT", "AH"]})");
  engine::KeyValueStore::get().setInt("lastLevelEN", INT32_MIN);
  GameScene* s = start();
  ASSERT_TRUE(s && s->isPlaying());
  EXPECT_EQ(s->users, std::vector<std::string>{"HAT"});
  EXPECT_EQ(s->whites, (std::vector<std::string>{"AH", "TAT"}));
  EXPECT_EQ(rows(), (std::vector<std::string>{"HA", "THAT"}));
  Player::getInstance()->changeCredit(100);
  s->onHint();
  EXPECT_EQ(analytics().back(), "logHintUse -1");
}

}  // namespace

namespace {

class StorageNoticeTest : public game_testing::GameSceneTest {
 protected:
  // The label of the sliding message panel, "" when none is shown.
  static std::string notice() {
    engine::Node* panel = screen()->getChildByName("notification");
    if (!panel) return "";
    for (engine::Node* child : panel->getChildren())
      if (auto* label = dynamic_cast<engine::Label*>(child)) return label->getString();
    return "";
  }
};

// A store rebuilt from the rows that still read is no silent repair: the first game screen says so.
TEST_F(StorageNoticeTest, ARepairedStoreIsToldInTheGame) {
  engine::KeyValueStore& store = engine::KeyValueStore::get();
  store.setInt("lastLevelEN", 1);
  store.setString("gameDataEN_new", "{}");
  store.close();
  {
    std::fstream f(root / "store.sqlite", std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(39);
    f.put('\x07');  // the freelist count: a harmless wrong number that fails the check
  }
  ASSERT_TRUE(openStore());
  ASSERT_TRUE(store.wasRepaired());
  ASSERT_TRUE(start());
  EXPECT_EQ(notice(), "Your saved progress was damaged. It has been repaired.");
  EXPECT_EQ(counter(), 2) << "the repaired counter was used";
}

}  // namespace
