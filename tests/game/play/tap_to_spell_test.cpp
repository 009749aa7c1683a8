// Tap to spell on the letter wheel: a table of tap sequences and the words they enter, with the
// option on and off, and traces that still work beside the taps.
#include "play/TapToSpell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Utils/AccessibilityOptions.h"
#include "play/Letter.h"
#include "play/LetterView.h"
#include "tests/game/play/letter_view_fixture.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;

constexpr float kSide = 432;

class TapToSpellTest : public play_testing::PlayTest {
 protected:
  void TearDown() override {
    AccessibilityOptions::get().tapToSpell = false;
    PlayTest::TearDown();
  }
  void makeWheel() {
    wheel = LetterView::create();
    wheel->setContentSize({kSide, kSide});
    wheel->onWordEntered = [this](std::u32string w) { entered.push_back(w); };
    wheel->initWithLetters(U"HEART");
    scene->addChild(wheel);
    run(0.4f);
  }
  Vec2 tile(int i) const { return wheel->letters[static_cast<size_t>(i)]->getPosition() + Vec2(4, -3); }
  std::u32string letters(const std::string& tiles) const {
    std::u32string word;
    for (char c : tiles) word += wheel->letters[static_cast<size_t>(c - '0')]->letter;
    return word;
  }
  void tapAt(Vec2 p) {
    touch(TouchPhase::began, p);
    touch(TouchPhase::ended, p);
  }
  // Steps: "0".."4" tap a tile, "C" the centre, "X" an empty corner, "T012" traces tiles 0, 1, 2.
  void play(const std::vector<std::string>& steps) {
    for (const std::string& step : steps) {
      if (step == "C") {
        tapAt({0.5f * kSide, 0.5f * kSide + 10});
      } else if (step == "X") {
        tapAt({0.02f * kSide, 0.98f * kSide});
      } else if (step[0] == 'T') {
        touch(TouchPhase::began, tile(step[1] - '0'));
        for (size_t k = 2; k < step.size(); ++k) touch(TouchPhase::moved, tile(step[k] - '0'));
        touch(TouchPhase::ended, tile(step.back() - '0'));
      } else {
        tapAt(tile(step[0] - '0'));
      }
    }
  }

  LetterView* wheel = nullptr;
  std::vector<std::u32string> entered;
};

TEST_F(TapToSpellTest, TapSequencesEnterWords) {
  struct Case {
    bool option;
    std::vector<std::string> steps;
    std::vector<std::string> entered;  // as tiles
    std::string left;                  // the word still traced afterwards, as tiles
  };
  const Case cases[] = {
      {true, {"0", "1", "2", "C"}, {"012"}, ""},
      {true, {"0", "1", "1", "2", "C"}, {"02"}, ""},  // a tap on the last tile takes it back
      {true, {"0", "1", "0", "C"}, {"01"}, ""},       // an earlier tile stays in the word
      {true, {"0", "0", "0", "C"}, {"0"}, ""},        // back and in again
      {true, {"C"}, {}, ""},                          // nothing to enter
      {true, {"0", "X", "1"}, {}, "01"},              // a tap off the tiles and the centre does nothing
      {true, {"0", "1", "T234"}, {"234"}, ""},        // a trace replaces the tapped letters
      {true, {"T43", "2", "C"}, {"43", "2"}, ""},     // taps after a trace start a new word
      {true, {"0", "1", "C", "3", "C"}, {"01", "3"}, ""},
      {false, {"0", "1", "C"}, {"0", "1", ""}, ""},  // without the option every touch is a trace
      {false, {"T012"}, {"012"}, ""},
  };
  makeWheel();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.steps));
    AccessibilityOptions::get().tapToSpell = c.option;
    entered.clear();
    play(c.steps);
    std::vector<std::u32string> expected;
    for (const std::string& tiles : c.entered) expected.push_back(letters(tiles));
    EXPECT_EQ(entered, expected);
    EXPECT_EQ(wheel->selectedWord(), letters(c.left));
    EXPECT_EQ(wheel->lines.size(), c.left.empty() ? 0u : c.left.size() - 1);
    wheel->dropTrace();
  }
}

TEST_F(TapToSpellTest, TappedTilesLightUpAndJoinWithLines) {
  makeWheel();
  AccessibilityOptions::get().tapToSpell = true;
  play({"2", "4", "1"});
  ASSERT_EQ(wheel->selectedLetters.size(), 3u);
  EXPECT_EQ(wheel->selectedWord(), letters("241"));
  EXPECT_EQ(wheel->lines.size(), 2u);
  EXPECT_FALSE(wheel->isTouched());
}

}  // namespace
