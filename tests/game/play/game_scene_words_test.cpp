// Word checking on the game screen: target, repeated, extra and rejected words with their coins,
// lists and reactions; the traced word and reaction places; the message panel; level completion.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>

#include "engine/nodes/sprite.h"
#include "play/WordComp.h"
#include "screens/WinLevelScene.h"
#include "tests/game/play/game_scene_fixture.h"

namespace {

using engine::Label;
using engine::Node;

// Feeds words straight to checkWord() on a started level, HAT and THAT on a wheel of T, H, A, T,
// and reads the effect from the screen's lists, the coins, the saved state and the labels it adds.
// Reactions are compared with sets because any text of the right kind will do. Timed effects are
// checked by stepping the engine to just before and just after the moment they should end.
const std::set<std::string> kPositive = {"Great!", "Perfect!", "You are PRO!", "Nailed it!"};
const std::set<std::string> kNegative = {"Sorry!", "Not this one!"};
const std::set<std::string> kNeutral = {"Already found!"};
// Recognised by its address and not by being empty, so a case that expects silence must point to
// this very object.
const std::set<std::string> kNone = {};

class GameSceneWordsTest : public game_testing::GameSceneTest {};

// A target word goes to users and an extra word to whites, each for one coin the first time. HA,
// HAT and AH therefore pay 3, while TAT twice pays 1 and ends with the neutral text. A single
// letter that is no word, such as T, is passed over without a reaction, but A is in the word list
// and counts.
TEST_F(GameSceneWordsTest, EachKindOfWordPaysListsAndReacts) {
  struct Case {
    std::vector<std::u32string> words;
    int coins;
    std::vector<std::string> users, whites;
    const std::set<std::string>* lastReaction;  // kNone: no reaction at all
  } cases[] = {
      {{U"HAT"}, 1, {"HAT"}, {}, &kPositive},
      {{U"HAT", U"HAT"}, 1, {"HAT"}, {}, &kNeutral},
      {{U"AT"}, 1, {}, {"AT"}, &kPositive},
      {{U"TAT", U"TAT"}, 1, {}, {"TAT"}, &kNeutral},
      {{U"TH"}, 0, {}, {}, &kNegative},
      {{U"T"}, 0, {}, {}, &kNone},
      {{U"A"}, 1, {}, {"A"}, &kPositive},
      {{U""}, 0, {}, {}, &kNone},
      {{U"HA", U"HAT", U"AH"}, 3, {"HAT"}, {"HA", "AH"}, &kPositive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(w_utils::convert(c.words.front()) + " x" + std::to_string(c.words.size()));
    // The case before left a saved state and a counter of 1. Without clearing both, its found
    // words would be resumed and count as repeats here.
    engine::KeyValueStore::get().remove("gameDataEN_new");
    engine::KeyValueStore::get().setInt("lastLevelEN", 0);
    GameScene* s = start();
    // Coins carry over from one case to the next, so only the difference is compared.
    const int before = credit();
    for (const auto& word : c.words) s->checkWord(word);
    EXPECT_EQ(credit() - before, c.coins);
    EXPECT_EQ(s->users, c.users);
    EXPECT_EQ(s->whites, c.whites);
    std::vector<std::string> texts = screenTexts();
    if (c.lastReaction == &kNone) {
      EXPECT_TRUE(texts.empty());
    } else {
      ASSERT_FALSE(texts.empty());
      // Labels of earlier words may still be on the screen, and the last child among them belongs
      // to the latest word.
      EXPECT_TRUE(c.lastReaction->count(texts.back())) << texts.back();
    }
    EXPECT_EQ(s->getChildByName("writtenWord"), nullptr);
    engine::Engine::get().reset();
  }
}

TEST_F(GameSceneWordsTest, NewWordsAreSavedRepeatsAndRejectsAreNot) {
  GameScene* s = start();
  s->checkWord(U"HAT");
  s->checkWord(U"AT");
  const std::string saved = savedState();
  EXPECT_NE(saved.find("\"writtens\": [\n        \"HAT\",\n        \"\"\n    ]"), std::string::npos) << saved;
  EXPECT_NE(saved.find("\"whites\": [\n        \"AT\"\n    ],\n    \"users\": [\n        \"HAT\"\n    ]"),
            std::string::npos)
      << saved;
  // The marker stands in place of the saved state, so a save by one of the next three words would
  // overwrite it, even a save with unchanged content.
  engine::KeyValueStore::get().setString("gameDataEN_new", "marker");
  s->checkWord(U"HAT");
  s->checkWord(U"AT");
  s->checkWord(U"TH");
  EXPECT_EQ(savedState(), "marker");
}

TEST_F(GameSceneWordsTest, ExtraWordsMakeTheButtonJumpOnceAtATime) {
  GameScene* s = start();
  Node* button = s->getChildByName("whitelistButton");
  const engine::Vec2 home = button->getPosition();
  s->checkWord(U"AT");
  EXPECT_NE(button->getActionByTag(GameScene::kJumpTag), nullptr);
  run(0.3f);
  // The first jump is still running at 0.3 s. A second one laid over it would show as two actions,
  // or leave the button away from home once both had ended.
  s->checkWord(U"AT");
  EXPECT_EQ(button->getNumberOfRunningActions(), 1u);
  run(1.1f);
  EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(button->getPosition().x, home.x);
  EXPECT_FLOAT_EQ(button->getPosition().y, home.y);
}

TEST_F(GameSceneWordsTest, TracedWordAndReactionStandAboveTheWheel) {
  GameScene* s = start();
  s->updateWrittenWord(U"HA");
  auto* written = s->getChildByName<WordComp>("writtenWord");
  ASSERT_NE(written, nullptr);
  EXPECT_EQ(written->word, U"HA");
  EXPECT_TRUE(written->opened);
  EXPECT_FLOAT_EQ(written->getPositionX(), 270);
  EXPECT_NEAR(written->getPositionY(), 459 + 38.4f, 1e-3);
  // An empty word takes the node away instead of leaving an empty one.
  s->updateWrittenWord(U"");
  EXPECT_EQ(s->getChildByName("writtenWord"), nullptr);

  s->react(GameScene::kPositive);
  Label* label = nullptr;
  for (Node* child : s->getChildren())
    if (auto* l = dynamic_cast<Label*>(child)) label = l;
  ASSERT_NE(label, nullptr);
  // This is the same height as the traced word above, 459 + 38.4 = 497.4.
  EXPECT_NEAR(label->getPositionY(), 497.4f, 1e-3);
  EXPECT_NEAR(label->getBoundingBox().size.height, 0.15f * 432, 1e-2);
  ASSERT_NE(label->getLetter(0), nullptr);
  EXPECT_EQ(label->getLetter(0)->getNumberOfRunningActions(), 1u);
  run(0.3f);
  EXPECT_NE(label->getLetter(0)->getColor(), (engine::Color3B{255, 255, 255}));
  run(1.0f);
  EXPECT_TRUE(screenTexts().empty());
}

TEST_F(GameSceneWordsTest, ANewMessageReplacesTheShownOneAndLeavesAfterItsTime) {
  GameScene* s = start();
  s->showNotification("one");
  run(0.5f);
  s->showNotification("two");
  int panels = 0;
  for (Node* child : s->getChildren()) panels += child->getName() == "notification";
  EXPECT_EQ(panels, 1);
  Node* panel = s->getChildByName("notification");
  EXPECT_EQ(panel->getLocalZOrder(), INT_MAX);
  // The new panel starts out of sight above the 960 high frame and within 0.25 s slides down to
  // 960 - 3 = 957. Its time counts from its own start, so it is gone 2.55 s later, whatever the
  // first message had used up.
  EXPECT_FLOAT_EQ(panel->getPositionY(), 1056);
  run(0.25f);
  EXPECT_FLOAT_EQ(panel->getPositionY(), 957);
  run(2.3f);
  EXPECT_EQ(s->getChildByName("notification"), nullptr);
}

TEST_F(GameSceneWordsTest, SolvedLevelEndsOnceAfterTheWaitWithTheWordsShortestFirst) {
  GameScene* s = start();
  s->checkWord(U"THAT");
  s->checkWord(U"AT");
  s->checkWord(U"HAT");
  run(0.5f);
  // This repeat must neither restart the wait nor end the level twice. A wait restarted here would
  // be only 0.9 s old at the last check, too early for logLevelEnd, which has not come 1.0 s after
  // the solving word either.
  s->checkWord(U"HAT");  // the grid reports completion again
  run(0.5f);
  EXPECT_FALSE(std::count(analytics().begin(), analytics().end(), "logLevelEnd 0"));
  EXPECT_EQ(screen(), s);
  run(0.4f);
  EXPECT_EQ(std::count(analytics().begin(), analytics().end(), "logLevelEnd 0"), 1);
  // An emptied state holds no level to resume, so the next start goes on to a new one.
  EXPECT_EQ(savedState(), "{}");
  auto* win = dynamic_cast<WinLevelScene*>(engine::Engine::get().getRunningScene()->getChildren().front());
  ASSERT_NE(win, nullptr);
  // Extra and target words are listed together by length, not in the order found, which was THAT,
  // AT, HAT.
  EXPECT_EQ(win->writtenWords, (std::vector<std::u32string>{U"AT", U"HAT", U"THAT"}));
}

}  // namespace
