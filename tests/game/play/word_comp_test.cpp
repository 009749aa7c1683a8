// A row of boxes: layout, opening, hints from the left, restoring a prefix, the UTF-8 prefix and jumps.
#include "play/WordComp.h"

#include <gtest/gtest.h>

#include "Utils/w_utils.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "tests/game/play/letter_view_fixture.h"

namespace {

using play_testing::expectNear;

// Side of a box; a row of n letters is n × 54 wide.
constexpr float kBox = 54;

class WordCompTest : public play_testing::PlayTest {
 protected:
  WordComp* makeRow(const std::u32string& word) {
    WordComp* row = WordComp::create();
    row->initWithWord(word, kBox);
    scene->addChild(row);
    return row;
  }
  // Counts labels over all boxes, which getWritten() cannot stand in for: a second label laid over
  // the first would leave the text the same. Each comparison adds 1 or 0.
  static int letterLabels(const WordComp* row) {
    int n = 0;
    for (engine::Sprite* box : row->boxes)
      for (engine::Node* child : box->getChildren()) n += child->getName() == "letter";
    return n;
  }
};

TEST_F(WordCompTest, BoxesStandSideBySideWithoutGaps) {
  // The empty word is a case of its own: a row of width 0 without boxes, which still does not
  // count as opened.
  for (const std::u32string& word : {std::u32string(U""), std::u32string(U"A"), std::u32string(U"ÇAĞRI")}) {
    WordComp* row = makeRow(word);
    EXPECT_EQ(row->getContentSize(), engine::Size(kBox * static_cast<float>(word.size()), kBox));
    ASSERT_EQ(row->boxes.size(), word.size());
    for (size_t i = 0; i < word.size(); ++i) {
      engine::Sprite* box = row->boxes[i];
      EXPECT_EQ(box->getSource(), "goal_empty.png");
      EXPECT_NEAR(box->getBoundingBox().size.height, kBox, 1e-3);
      // Centres lie half a box in from each edge: for the five letters of ÇAĞRI they run from 27
      // to 243 in a row 270 wide.
      expectNear(box->getPosition(), {(static_cast<float>(i) + 0.5f) * kBox, 0.5f * kBox});
    }
    EXPECT_FALSE(row->opened);
    EXPECT_EQ(row->getWritten(), "");
  }
}

TEST_F(WordCompTest, OpeningShowsEveryLetterFilled) {
  WordComp* row = makeRow(U"ŞEKER");
  row->openWord();
  EXPECT_TRUE(row->opened);
  EXPECT_EQ(row->getWritten(), "ŞEKER");
  for (engine::Sprite* box : row->boxes) {
    EXPECT_EQ(box->getSource(), "goal_filled.png");
    auto* label = box->getChildByName<engine::Label>("letter");
    // ASSERT, because the next lines use the pointer.
    ASSERT_NE(label, nullptr);
    // Label size and position are measured in the box's own content size, not in kBox, since a
    // child lives in the coordinates of its parent before scaling.
    EXPECT_NEAR(label->getBoundingBox().size.height, 1.25f * box->getContentSize().height, 1e-2);
    expectNear(label->getPosition(), {box->getContentSize().width / 2, box->getContentSize().height / 2});
  }
}

TEST_F(WordCompTest, HintsFillFromTheLeftAndNeverPastTheEnd) {
  struct Step {
    std::string written;
    bool opened;
  };
  // The third hint fills the last box and opens the row; the fourth must change nothing.
  const Step steps[] = {{"C", false}, {"CA", false}, {"CAT", true}, {"CAT", true}};
  WordComp* row = makeRow(U"CAT");
  for (const Step& s : steps) {
    row->giveHint();
    EXPECT_EQ(row->getWritten(), s.written);
    EXPECT_EQ(row->opened, s.opened);
  }
  // Four hints were given but the row has three boxes, so a fourth label would show up here.
  EXPECT_EQ(letterLabels(row), 3);
}

TEST_F(WordCompTest, SetWrittenShowsAPrefixOfItsOwnWord) {
  struct Case {
    std::u32string text;
    std::string written;
    bool opened;
  };
  // Only the length counts; an entry longer than the word shows the whole word.
  const Case cases[] = {{U"", "", false},      {U"X", "Ç", false},     {U"XY", "ÇA", false},
                        {U"XYZ", "ÇAY", true}, {U"XYZW", "ÇAY", true}, {U"ÇAYLAR", "ÇAY", true}};
  for (const Case& c : cases) {
    WordComp* row = makeRow(U"ÇAY");
    row->setWritten(c.text);
    EXPECT_EQ(row->getWritten(), c.written);
    EXPECT_EQ(row->opened, c.opened);
    // The expected text is converted first so that letters are counted: ÇAY is four bytes but
    // three labels.
    EXPECT_EQ(letterLabels(row), static_cast<int>(w_utils::convert_to_w(c.written).size()));
    row->removeFromParent();
  }
}

TEST_F(WordCompTest, EveryBoxJumpsOnceInTurn) {
  WordComp* row = makeRow(U"HEART");
  row->animate();
  // All boxes get their action at once; the turns come from a wait inside it, so even the last box
  // already carries the tag.
  for (size_t k = 0; k < row->boxes.size(); ++k) {
    EXPECT_NE(row->boxes[k]->getActionByTag(WordComp::kJumpTag), nullptr);
  }
  // Shortly after the start only the first boxes have left the ground; box 4 still rests at (243,
  // 27).
  play_testing::PlayTest::run(0.05f);
  expectNear(row->boxes[4]->getPosition(), {4.5f * kBox, 0.5f * kBox});  // still waiting its turn
  EXPECT_GT(row->boxes[0]->getPositionY(), 0.5f * kBox);
  // After 0.95 seconds in all, each box must be back exactly where it stood with no action left,
  // or repeated jumps would shift the row.
  play_testing::PlayTest::run(0.9f);
  for (size_t k = 0; k < row->boxes.size(); ++k) {
    expectNear(row->boxes[k]->getPosition(), {(static_cast<float>(k) + 0.5f) * kBox, 0.5f * kBox});
    EXPECT_EQ(row->boxes[k]->getNumberOfRunningActions(), 0u);
  }
}

TEST_F(WordCompTest, TheEffectStartsOnce) {
  WordComp* row = makeRow(U"HEART");
  // Called twice with no time in between, so the second call meets the effect of the first and
  // must not add another.
  row->playEffect();
  row->playEffect();
  int effects = 0;
  for (engine::Node* child : row->getChildren()) effects += child->getName() == "effect";
  EXPECT_EQ(effects, 1);
}

}  // namespace
