// The word grid: row centres, hints in grid order, finds, completion, and save and restore.
#include "play/SecretWordsView.h"

#include <gtest/gtest.h>

#include "Utils/w_utils.h"
#include "engine/nodes/sprite.h"
#include "play/WordComp.h"
#include "tests/game/play/letter_view_fixture.h"

namespace {

using engine::Vec2;
using play_testing::expectNear;

// Row centres are fractions of this size, and a box is 0.2 × 270 = 54 on each side.
constexpr float kW = 540, kH = 270;

class SecretWordsViewTest : public play_testing::PlayTest {
 protected:
  // grid always points at the newest grid, so a test that makes several removes the old one from
  // the scene first. allFound is not reset here: it counts reports over the whole test.
  SecretWordsView* makeGrid(std::vector<std::u32string> words) {
    grid = SecretWordsView::create();
    grid->setContentSize({kW, kH});
    grid->onAllFound = [this] { ++allFound; };
    grid->initWithWords(std::move(words));
    scene->addChild(grid);
    return grid;
  }
  std::vector<std::string> state() const { return grid->getSavedState(); }

  SecretWordsView* grid = nullptr;
  int allFound = 0;
};

// Returns n different words. The pool repeats after eight, with one more X added on each pass:
// word 0 is AB, word 8 is ABX and word 16 is ABXX.
std::vector<std::u32string> wordsOf(size_t n) {
  const std::u32string pool[] = {U"AB", U"ABC", U"ABCD", U"BCDA", U"ABCDE", U"CDEAB", U"DAB", U"BAD"};
  std::vector<std::u32string> words;
  for (size_t i = 0; i < n; ++i) words.push_back(pool[i % 8] + std::u32string(i / 8, U'X'));
  return words;
}

TEST_F(SecretWordsViewTest, RowsStandAtTheTableCentres) {
  // Centres as fractions of the grid, starting with the list for two words. Columns fill from y
  // 0.8 or 0.65 down to the smallest y, the left one first; with five words the last row stands
  // alone in the middle.
  const std::vector<std::vector<Vec2>> table = {
      {{0.5f, 0.65f}, {0.5f, 0.35f}},
      {{0.5f, 0.8f}, {0.5f, 0.5f}, {0.5f, 0.2f}},
      {{0.25f, 0.65f}, {0.25f, 0.35f}, {0.75f, 0.65f}, {0.75f, 0.35f}},
      {{0.25f, 0.8f}, {0.25f, 0.5f}, {0.75f, 0.8f}, {0.75f, 0.5f}, {0.5f, 0.2f}},
      {{0.25f, 0.8f}, {0.25f, 0.5f}, {0.25f, 0.2f}, {0.75f, 0.8f}, {0.75f, 0.5f}, {0.75f, 0.2f}},
  };
  for (size_t n = 2; n <= 6; ++n) {
    makeGrid(wordsOf(n));
    ASSERT_EQ(grid->wordComps.size(), n);
    for (size_t i = 0; i < n; ++i) {
      WordComp* row = grid->wordComps[i];
      // With five words, row 4 is expected at (0.5 × 540, 0.2 × 270) = (270, 54).
      expectNear(row->getPosition(), {table[n - 2][i].x * kW, table[n - 2][i].y * kH});
      // The position is the row's centre only because of this anchor, so the table depends on it.
      EXPECT_EQ(row->getAnchorPoint(), Vec2(0.5f, 0.5f));
      // Boxes of 0.2 × H and no scaling, however wide the word.
      EXPECT_EQ(row->getContentSize(),
                engine::Size(0.2f * kH * static_cast<float>(grid->words[i].size()), 0.2f * kH));
      EXPECT_EQ(row->getScale(), 1);
    }
    grid->removeFromParent();
  }
}

TEST_F(SecretWordsViewTest, OtherCountsGetRowsThatDoNotOverlap) {
  // Counts outside the 2 to 6 of the table, including an empty grid. The size_t{} around each
  // number gives the list a single element type.
  for (size_t n : {size_t{0}, size_t{1}, size_t{7}, size_t{12}, size_t{20}}) {
    makeGrid(wordsOf(n));
    ASSERT_EQ(grid->wordComps.size(), n);
    for (size_t i = 0; i < n; ++i) {
      engine::Rect a = grid->wordComps[i]->getBoundingBox();
      // The small tolerance here and below absorbs float rounding where a row touches the edge or
      // its neighbour exactly.
      EXPECT_GE(a.origin.y, -1e-3) << n;
      EXPECT_LE(a.origin.y + a.size.height, kH + 1e-3) << n;
      for (size_t j = i + 1; j < n; ++j) {
        engine::Rect b = grid->wordComps[j]->getBoundingBox();
        // Two rows are apart when the lower edge of one is at or above the upper edge of the
        // other, whichever of them comes first.
        bool apartY = a.origin.y >= b.origin.y + b.size.height - 1e-3 ||
                      b.origin.y >= a.origin.y + a.size.height - 1e-3;
        // Rows with a different x belong to different columns and may share a height.
        bool apartX = grid->wordComps[i]->getPositionX() != grid->wordComps[j]->getPositionX();
        EXPECT_TRUE(apartX || apartY) << n << ": rows " << i << " and " << j;
      }
    }
    // A grid without words has nothing left to find, so it counts as complete from the start.
    EXPECT_EQ(grid->isAllFound(), n == 0);
    grid->giveHint();  // must not crash, and an empty grid reports completion
    grid->removeFromParent();
  }
}

TEST_F(SecretWordsViewTest, HintsCompleteTheFirstIncompleteWordFirst) {
  makeGrid({U"ABC", U"DE", U"FGH"});
  grid->loadWords({U"", U"D", U""});  // the second word misses only one letter
  // Three hints finish ABC, one finishes DE and three finish FGH; the eighth finds nothing to
  // open. The hints stay with ABC although DE is closer to done.
  const std::vector<std::vector<std::string>> after = {
      {"A", "D", ""},     {"AB", "D", ""},     {"ABC", "D", ""},     {"ABC", "DE", ""},
      {"ABC", "DE", "F"}, {"ABC", "DE", "FG"}, {"ABC", "DE", "FGH"}, {"ABC", "DE", "FGH"},
  };
  // Running totals, not calls per hint: the seventh hint completes the grid and makes it 1, the
  // eighth reports again and makes it 2.
  const int calls[] = {0, 0, 0, 0, 0, 0, 1, 2};  // a hint on a full grid shows nothing and reports again
  for (size_t i = 0; i < after.size(); ++i) {
    grid->giveHint();
    EXPECT_EQ(state(), after[i]) << i;
    EXPECT_EQ(allFound, calls[i]) << i;
  }
}

TEST_F(SecretWordsViewTest, FindingOpensAnimatesAndReportsCompletion) {
  makeGrid({U"ART", U"EAR", U"HEAT"});
  EXPECT_TRUE(grid->isWordInList(U"EAR"));
  EXPECT_FALSE(grid->isWordInList(U"EA"));
  // Matching is by exact letters, so callers must pass words in the case of the list.
  EXPECT_FALSE(grid->isWordInList(U"ear"));
  grid->openWord(U"NOPE");  // not a target word: ignored
  EXPECT_EQ(state(), (std::vector<std::string>{"", "", ""}));
  grid->openWord(U"EAR");
  EXPECT_EQ(state(), (std::vector<std::string>{"", "EAR", ""}));
  // The tagged action on a box is the sign that the row was set jumping.
  EXPECT_NE(grid->wordComps[1]->boxes[0]->getActionByTag(WordComp::kJumpTag), nullptr);
  // ART is the first incomplete row, so all three hints go there: A, AR, ART. HEAT is still
  // closed, hence no report yet.
  for (int i = 0; i < 3; ++i) grid->giveHint();  // completes ART by hints
  EXPECT_EQ(allFound, 0);
  grid->openWord(U"ART");  // already complete: jumps, no second labels
  // A box holds one child per letter label, so a count of 1 shows that opening a complete row
  // again adds nothing on top.
  EXPECT_EQ(grid->wordComps[0]->boxes[0]->getChildrenCount(), 1u);
  EXPECT_NE(grid->wordComps[0]->boxes[2]->getActionByTag(WordComp::kJumpTag), nullptr);
  EXPECT_FALSE(grid->isAllFound());
  grid->openWord(U"HEAT");
  EXPECT_TRUE(grid->isAllFound());
  EXPECT_EQ(allFound, 1);
  // Whoever listens to onAllFound has to cope with more than one call for the same grid.
  grid->openWord(U"HEAT");  // a repeated find after completion reports again
  EXPECT_EQ(allFound, 2);
}

TEST_F(SecretWordsViewTest, OpenWordTestOpensWithoutJumpOrReport) {
  makeGrid({U"AB", U"CD"});
  grid->openWordTest(U"AB");
  grid->openWordTest(U"CD");
  // An unknown word is ignored here just as in openWord().
  grid->openWordTest(U"XY");
  EXPECT_TRUE(grid->isAllFound());
  EXPECT_EQ(allFound, 0);
  EXPECT_EQ(grid->wordComps[0]->boxes[0]->getActionByTag(WordComp::kJumpTag), nullptr);
  // The report left out by openWordTest() can be asked for separately: checkAllFound() looks at
  // the rows as they stand and calls onAllFound.
  grid->checkAllFound();
  EXPECT_EQ(allFound, 1);
}

TEST_F(SecretWordsViewTest, SavedStateRoundTrips) {
  struct Case {
    std::vector<std::u32string> written;
    std::vector<std::string> state;
    bool all;
  };
  // Many of these letters take two bytes in UTF-8, so prefixes must be cut by letters and not by
  // bytes: ŞU is two letters but three bytes. An entry gives only a length, which is why LONGER
  // shows ŞU, and an empty list leaves all rows closed.
  const Case cases[] = {
      {{}, {"", "", ""}, false},
      {{U"Ş"}, {"Ş", "", ""}, false},
      {{U"ŞU", U"", U"ÇİÇEK"}, {"ŞU", "", "ÇİÇEK"}, false},
      {{U"LONGER", U"ABCDE", U"ABCDEFGH"}, {"ŞU", "İĞNE", "ÇİÇEK"}, true},  // entries past their word
      {{U"ŞU", U"İĞNE", U"ÇİÇEK", U"EXTRA", U"MORE"},
       {"ŞU", "İĞNE", "ÇİÇEK"},
       true},  // more entries than rows
  };
  for (const Case& c : cases) {
    makeGrid({U"ŞU", U"İĞNE", U"ÇİÇEK"});
    grid->loadWords(c.written);
    EXPECT_EQ(state(), c.state);
    EXPECT_EQ(grid->isAllFound(), c.all);
    EXPECT_EQ(allFound, 0);  // restoring reports nothing
    // The second half does what a restart does: the UTF-8 state goes back to 32-bit letters and
    // into a new grid, which must then report the same state.
    std::vector<std::u32string> saved;
    for (const std::string& s : state()) saved.push_back(w_utils::convert_to_w(s));
    grid->removeFromParent();
    makeGrid({U"ŞU", U"İĞNE", U"ÇİÇEK"});
    grid->loadWords(saved);
    EXPECT_EQ(state(), c.state);
    grid->removeFromParent();
  }
}

}  // namespace
