// The letter wheel: tile places, tracing with take-back, reported words, lines, the clock-seeded
// shuffle, the tutorial hand and the tile look-up the harness traces with.
#include "play/LetterView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/base/clock.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "play/Letter.h"
#include "tests/game/play/letter_view_fixture.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;
using play_testing::expectNear;

// Expected sizes and places below are multiples of this: a tile side of 0.2 is 86.4 units and half
// a tile is 43.2.
constexpr float kSide = 432;  // the wheel on a 540-wide screen

// Builds a wheel in the running scene and records what its two callbacks report. Tiles are named
// by their index in wheel->letters, so an index means a different letter after a shuffle.
class LetterViewTest : public play_testing::PlayTest {
 protected:
  // A wheel on the scene at the origin, shuffled and settled.
  LetterView* makeWheel(const std::u32string& letters) {
    wheel = LetterView::create();
    // Places and tile sides are fractions of the content size, so the size has to be set before
    // the letters are laid out.
    wheel->setContentSize({kSide, kSide});
    wheel->onWordChanged = [this](std::u32string w) { changed.push_back(w); };
    wheel->onWordEntered = [this](std::u32string w) { entered.push_back(w); };
    wheel->initWithLetters(letters);
    scene->addChild(wheel);
    // The tiles are still on their way to their shuffled places after the set-up. 0.4 s is 24
    // frames, more than the 19 frames after which the shuffle tests find them settled.
    run(0.4f);
    return wheel;
  }
  // The tile's centre in the wheel's own space, which is what checkPosition takes; touches sent
  // through the engine need tileWorldPositions instead.
  Vec2 at(int tile) const { return wheel->letters[static_cast<size_t>(tile)]->getPosition(); }
  // Turns the traced tile pointers into indices, in trace order, so that a path can be compared
  // with plain numbers. A pointer that is not among the letters would come out as letters.size().
  std::vector<int> selected() const {
    std::vector<int> out;
    for (Letter* t : wheel->selectedLetters)
      out.push_back(static_cast<int>(std::find(wheel->letters.begin(), wheel->letters.end(), t) -
                                     wheel->letters.begin()));
    return out;
  }
  std::u32string tileText(int tile) const { return wheel->letters[static_cast<size_t>(tile)]->letter; }

  // A bare pointer to the latest wheel, which the scene holds as its child. After removeFromParent
  // it must not be used until makeWheel sets it again.
  LetterView* wheel = nullptr;
  std::vector<std::u32string> changed, entered;
};

TEST_F(LetterViewTest, PlacesFollowTheTableForTwoToSixLetters) {
  // Indexed by letter count, as fractions of the wheel's width and height. Rows 0, 1 and 7 are
  // empty because calculatePositions gives no places for those counts.
  const std::vector<std::vector<Vec2>> table = {
      {},
      {},
      {{0.3f, 0.5f}, {0.7f, 0.5f}},
      {{0.3f, 0.3f}, {0.7f, 0.3f}, {0.5f, 0.65f}},
      {{0.5f, 0.2f}, {0.5f, 0.8f}, {0.2f, 0.5f}, {0.8f, 0.5f}},
      {{0.3f, 0.26f}, {0.7f, 0.26f}, {0.2f, 0.56f}, {0.8f, 0.56f}, {0.5f, 0.85f}},
      {{0.31f, 0.2f}, {0.69f, 0.2f}, {0.13f, 0.5f}, {0.87f, 0.5f}, {0.31f, 0.8f}, {0.69f, 0.8f}},
      {},
  };
  for (int n = 0; n < static_cast<int>(table.size()); ++n) {
    // This view is never added to the scene, so the RefPtr is what keeps it alive through the
    // checks.
    engine::RefPtr<LetterView> view(LetterView::create());
    view->setContentSize({kSide, 2 * kSide});  // width and height scale separately
    view->calculatePositions(n);
    // Stops the test on a wrong count, since the loop below would otherwise read past the table's
    // row.
    ASSERT_EQ(view->positions.size(), table[static_cast<size_t>(n)].size()) << n;
    // With four letters the second place is {0.5, 0.8}, which comes to 216 across and 0.8 * 864 =
    // 691.2 up.
    for (size_t i = 0; i < view->positions.size(); ++i)
      expectNear(view->positions[i], {table[static_cast<size_t>(n)][i].x * kSide,
                                      table[static_cast<size_t>(n)][i].y * 2 * kSide});
  }
}

TEST_F(LetterViewTest, TilesAreSquaresOnDistinctPlacesForAnyCount) {
  // 1, 7 and 8 letters come from no shipped level; they get places on a circle instead of none.
  for (const std::u32string text :
       {U"A", U"AB", U"ABC", U"ABCD", U"ABCDE", U"ABCDEF", U"ABCDEFG", U"ABCDEFGH"}) {
    LetterView* view = makeWheel(text);
    ASSERT_EQ(view->letters.size(), text.size());
    ASSERT_EQ(view->positions.size(), text.size());
    // Two tiles on the same place would collapse into one entry, so the set's size shows whether
    // the places are distinct.
    std::set<std::pair<float, float>> places;
    for (size_t i = 0; i < text.size(); ++i) {
      Letter* tile = view->letters[i];
      EXPECT_EQ(tile->getContentSize(), engine::Size(0.2f * kSide, 0.2f * kSide));
      expectNear(tile->getPosition(), view->positions[i]);
      // This checks the tile's centre, not its whole square, against the wheel's bounds.
      EXPECT_TRUE(engine::Rect(0, 0, kSide, kSide).containsPoint(tile->getPosition()));
      // Lines are drawn at order 0, so the tiles cover the line ends that meet at their centres.
      EXPECT_EQ(tile->getLocalZOrder(), 1);
      places.insert({tile->getPosition().x, tile->getPosition().y});
    }
    EXPECT_EQ(places.size(), text.size());
    // Leaves the scene free for the next count's wheel; otherwise eight wheels would pile up in
    // it.
    view->removeFromParent();
  }
}

TEST_F(LetterViewTest, TileHasItsImageAndLetter) {
  makeWheel(U"ÇA");
  Letter* tile = wheel->letters[0];
  auto* bg = tile->getChildByName<engine::Sprite>("bg");
  auto* lb = tile->getChildByName<engine::Label>("lb");
  ASSERT_TRUE(bg && lb);
  EXPECT_EQ(bg->getSource(), "letter.png");
  EXPECT_NEAR(bg->getBoundingBox().size.width, 0.2f * kSide, 1e-3);
  // The label's box is taller than the tile: 1.25 * 86.4 = 108 units, centred on the tile.
  EXPECT_NEAR(lb->getBoundingBox().size.height, 1.25f * 0.2f * kSide, 1e-2);
  expectNear(lb->getPosition(), {0.1f * kSide, 0.1f * kSide});
  std::u32string letters = wheel->tileLetters();
  // The shuffle may have put either letter first, so the letters are compared sorted; Ç has a
  // higher code point than A.
  std::sort(letters.begin(), letters.end());
  EXPECT_EQ(letters, U"AÇ");
}

// Hitting a tile already in the trace cuts the trace back to that tile, however far back it is: 0,
// 1, 2, 0 leaves just 0. Hitting the last tile again changes nothing but still reports the word.
TEST_F(LetterViewTest, TracingSelectsAndTakesBack) {
  struct Case {
    std::vector<int> path;  // tiles hit, in order
    std::vector<int> selected;
    std::vector<std::vector<int>> reported;  // the word after every hit, as tiles
  };
  const Case cases[] = {
      {{0, 1, 0}, {0}, {{0}, {0, 1}, {0}}},
      {{0, 1, 2, 0}, {0}, {{0}, {0, 1}, {0, 1, 2}, {0}}},
      {{0, 1, 2, 1}, {0, 1}, {{0}, {0, 1}, {0, 1, 2}, {0, 1}}},
      {{3, 3, 3}, {3}, {{3}, {3}, {3}}},
      {{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {{0}, {0, 1}, {0, 1, 2}, {0, 1, 2, 3}, {0, 1, 2, 3, 4}}},
  };
  // HEART has no repeated letter, so a reported word identifies its tiles. One wheel serves all
  // the cases because endTrace clears the trace between them.
  makeWheel(U"HEART");
  for (const Case& c : cases) {
    changed.clear();
    // The small offset keeps the point off the exact centre while staying well inside the 43.2
    // unit half side.
    for (int tile : c.path) wheel->checkPosition(at(tile) + Vec2(3, -2));
    EXPECT_EQ(selected(), c.selected);
    ASSERT_EQ(changed.size(), c.reported.size());
    for (size_t i = 0; i < changed.size(); ++i) {
      std::u32string word;
      for (int t : c.reported[i]) word += tileText(t);
      EXPECT_EQ(changed[i], word);
    }
    // A traced wheel has one line per selected tile: those between neighbours in the trace, plus
    // one from the last tile to the finger.
    EXPECT_EQ(wheel->lines.size(), c.selected.size());
    wheel->endTrace();
    EXPECT_TRUE(wheel->selectedLetters.empty());
    EXPECT_TRUE(wheel->lines.empty());
  }
}

TEST_F(LetterViewTest, HitsAreTheFullTileSquare) {
  makeWheel(U"HEART");
  const float half = 0.1f * kSide;
  struct Case {
    Vec2 offset;
    bool hit;
  };
  // The first two points lie 42.7 units from the centre on both axes, near the corners and about
  // 60 units away, so a round hit area of the tile's width would miss them. The last two lie 43.7
  // units out along one axis, just past an edge.
  for (Case c : {Case{{half - 0.5f, half - 0.5f}, true},
                 {{-half + 0.5f, -half + 0.5f}, true},
                 {{half + 0.5f, 0}, false},
                 {{0, -half - 0.5f}, false}}) {
    wheel->checkPosition(at(0) + c.offset);
    EXPECT_EQ(wheel->selectedLetters.size(), c.hit ? 1u : 0u) << c.offset.x << "," << c.offset.y;
    EXPECT_EQ(changed.size(), c.hit ? 1u : 0u);
    wheel->endTrace();
    // Each case expects its own count of reports, so those of the case before have to go.
    changed.clear();
  }
}

TEST_F(LetterViewTest, LinesJoinTheTilesAndEndAtTheFinger) {
  makeWheel(U"HEART");
  const Vec2 finger{20, 400};
  for (int tile : {2, 0, 4}) wheel->checkPosition(at(tile));
  // Redraws the lines with a chosen end point, so the last one can be told apart from a line
  // ending at a tile.
  wheel->drawLines(finger);
  ASSERT_EQ(wheel->lines.size(), 3u);
  const Vec2 ends[][2] = {{at(2), at(0)}, {at(0), at(4)}, {at(4), finger}};
  for (size_t i = 0; i < 3; ++i) {
    engine::Sprite* line = wheel->lines[i];
    EXPECT_EQ(line->getSource(), "line.png");
    EXPECT_EQ(line->getLocalZOrder(), 0);
    // The line is stretched along its length alone; its thickness stays that of the image.
    EXPECT_EQ(line->getScaleY(), 1);
    expectNear(line->getPosition(), ends[i][0]);
    // Mapping the sprite's far end into the wheel's space checks rotation and length together. The
    // tolerance is wider than for the start because the angle and scale add rounding.
    expectNear(line->nodeToParentTransform().apply({line->getContentSize().width, 0}), ends[i][1], 1e-2f);
  }
  for (Letter* tile : wheel->letters) {
    bool on = std::find(wheel->selectedLetters.begin(), wheel->selectedLetters.end(), tile) !=
              wheel->selectedLetters.end();
    EXPECT_EQ(tile->getChildByName<engine::Sprite>("bg")->getSource(),
              on ? "letter_pressed.png" : "letter.png");
  }
}

TEST_F(LetterViewTest, RealTouchesTraceAWordAndLiftReportsIt) {
  makeWheel(U"LETTER");
  const std::vector<Vec2> world = wheel->tileWorldPositions();
  const std::vector<int> tiles = wheel->tilesForWord(U"TREE");
  // tilesForWord returns an empty list when it fails, and tiles[0] below would then be out of
  // range.
  ASSERT_EQ(tiles.size(), 4u);
  touch(TouchPhase::began, world[static_cast<size_t>(tiles[0])]);
  // The finger jumps from centre to centre with no points in between, so tiles lying on the way
  // are not hit.
  for (size_t i = 1; i < tiles.size(); ++i) touch(TouchPhase::moved, world[static_cast<size_t>(tiles[i])]);
  EXPECT_EQ(wheel->lines.size(), 4u);
  touch(TouchPhase::ended, world[static_cast<size_t>(tiles.back())]);
  EXPECT_EQ(entered, std::vector<std::u32string>{U"TREE"});
  EXPECT_TRUE(wheel->lines.empty());
  EXPECT_TRUE(wheel->selectedLetters.empty());
}

// The lift calls onWordEntered even when no tile was hit, so a handler has to cope with an empty
// word. The points lie in the wheel's corner, where the nearest tile starts 43.2 units in.
TEST_F(LetterViewTest, ATouchOffEveryTileReportsTheEmptyWord) {
  makeWheel(U"HEART");
  touch(TouchPhase::began, {1, 1});
  touch(TouchPhase::moved, {2, 2});
  touch(TouchPhase::ended, {2, 2});
  EXPECT_TRUE(changed.empty());
  EXPECT_EQ(entered, std::vector<std::u32string>{U""});
}

// Clearing the trace at the lift depends on onWordEntered being set: with no handler, both the
// selected tile and its line stay.
TEST_F(LetterViewTest, WithoutOnWordEnteredALiftKeepsTheTrace) {
  makeWheel(U"HEART");
  wheel->onWordEntered = nullptr;
  wheel->checkPosition(at(1));
  wheel->endTrace();
  EXPECT_EQ(wheel->selectedLetters.size(), 1u);
  EXPECT_EQ(wheel->lines.size(), 1u);
}

TEST_F(LetterViewTest, TypedLettersTraceFreeTilesWithTheirLines) {
  makeWheel(U"LETTER");
  // The second T finds the first T tile taken and uses the other one.
  for (char32_t c : std::u32string(U"TET")) EXPECT_TRUE(wheel->typeLetter(c));
  EXPECT_FALSE(wheel->typeLetter(U'T'));  // both T tiles are traced
  EXPECT_FALSE(wheel->typeLetter(U'X'));
  EXPECT_EQ(wheel->selectedWord(), U"TET");
  EXPECT_NE(wheel->selectedLetters[0], wheel->selectedLetters[2]);
  EXPECT_EQ(wheel->lines.size(), 2u);  // tile to tile; no finger to draw to
  EXPECT_TRUE(wheel->untypeLetter());
  EXPECT_EQ(wheel->lines.size(), 1u);
  // The two refused letters reported nothing; taking a letter back reports the shortened word.
  EXPECT_EQ(changed, (std::vector<std::u32string>{U"T", U"TE", U"TET", U"TE"}));
  wheel->endTrace();
  EXPECT_EQ(entered, std::vector<std::u32string>{U"TE"});
  EXPECT_TRUE(wheel->selectedLetters.empty());
  // With nothing traced there is nothing to take back, and the result says so.
  EXPECT_FALSE(wheel->untypeLetter());
  EXPECT_TRUE(wheel->typeLetter(U'R'));
  // Dropping reports the empty word through onWordChanged but does not call onWordEntered. The
  // second call finds no trace and returns false.
  EXPECT_TRUE(wheel->dropTrace());
  EXPECT_FALSE(wheel->dropTrace());
  EXPECT_TRUE(wheel->lines.empty());
  EXPECT_EQ(changed.back(), U"");
  EXPECT_EQ(entered.size(), 1u);  // dropped, not entered
}

TEST_F(LetterViewTest, AFingerAndTheKeyboardDoNotMix) {
  makeWheel(U"HEART");
  const std::vector<Vec2> world = wheel->tileWorldPositions();
  ASSERT_TRUE(wheel->typeLetter(U'H'));
  touch(TouchPhase::began, world[static_cast<size_t>(wheel->tilesForWord(U"A")[0])]);
  EXPECT_EQ(wheel->selectedWord(), U"A");  // the typed H went, the finger traces
  // While a finger is down the keyboard can neither add nor remove letters.
  EXPECT_FALSE(wheel->typeLetter(U'E'));
  EXPECT_FALSE(wheel->untypeLetter());
  // A touch taken away (the screen is rebuilt) enters nothing and leaves no trace.
  engine::Engine::get().getTouchDispatcher().cancelAll();
  EXPECT_TRUE(entered.empty());
  EXPECT_TRUE(wheel->selectedLetters.empty());
  // The cancelled touch has released the wheel, so typing works again.
  EXPECT_TRUE(wheel->typeLetter(U'E'));
}

// Finger one traces H-E-R and holds; a second finger on the other E changes nothing, and lifting
// it enters nothing: the word is the first finger's.
TEST_F(LetterViewTest, ASecondFingerIsIgnoredWhileOneTraces) {
  makeWheel(U"HERE");
  const std::vector<Vec2> world = wheel->tileWorldPositions();
  const std::vector<int> her = wheel->tilesForWord(U"HER"), here = wheel->tilesForWord(U"HERE");
  ASSERT_EQ(here.size(), 4u);
  // HERE needs both E tiles, so its last index is a different tile from the E at index 1.
  const Vec2 otherE = world[static_cast<size_t>(here[3])];
  touch(TouchPhase::began, world[static_cast<size_t>(her[0])]);
  touch(TouchPhase::moved, world[static_cast<size_t>(her[1])]);
  touch(TouchPhase::moved, world[static_cast<size_t>(her[2])]);
  // A copy taken before the second finger lands, so that any further report, even of the same
  // word, shows up as a difference.
  const std::vector<std::u32string> reported = changed;
  // The fixture's touch helper sends finger id 1, so the second finger goes straight to the engine
  // with id 2.
  engine::Engine& e = engine::Engine::get();
  e.touch(TouchPhase::began, 2, otherE);
  e.touch(TouchPhase::moved, 2, otherE + Vec2(1, 1));
  EXPECT_EQ(wheel->selectedWord(), U"HER");
  EXPECT_EQ(changed, reported);
  e.touch(TouchPhase::ended, 2, otherE);
  EXPECT_TRUE(entered.empty());
  EXPECT_TRUE(wheel->isTouched());
  touch(TouchPhase::ended, world[static_cast<size_t>(her[2])]);
  EXPECT_EQ(entered, std::vector<std::u32string>{U"HER"});
  // The next finger traces as the first did.
  e.touch(TouchPhase::began, 2, otherE);
  EXPECT_EQ(wheel->selectedWord(), U"E");
  // A finger whose lift never came does not lock the wheel: the next touch of that id traces anew.
  e.touch(TouchPhase::began, 2, world[static_cast<size_t>(her[0])]);
  // The unfinished E is discarded rather than extended, so the word is H and not EH.
  EXPECT_EQ(wheel->selectedWord(), U"H");
  e.touch(TouchPhase::cancelled, 2, otherE);
  EXPECT_FALSE(wheel->isTouched());
}

TEST_F(LetterViewTest, TilesForWordPicksDistinctTiles) {
  makeWheel(U"LETTER");
  struct Case {
    std::u32string word;
    bool found;
  };
  // LETTER has two T tiles, so TTT fails though the letter exists; LETTERS fails for want of an S.
  // A failure gives an empty list, not the tiles found so far.
  for (const Case& c :
       {Case{U"TREE", true}, {U"LETTER", true}, {U"TTT", false}, {U"LETTERS", false}, {U"X", false}}) {
    std::vector<int> tiles = wheel->tilesForWord(c.word);
    ASSERT_EQ(!tiles.empty(), c.found);
    std::set<int> distinct(tiles.begin(), tiles.end());
    EXPECT_EQ(distinct.size(), tiles.size());
    for (size_t i = 0; i < tiles.size(); ++i) EXPECT_EQ(tileText(tiles[i]), c.word.substr(i, 1));
  }
  // World positions run parallel to the wheel's places, so an index from tilesForWord can be used
  // directly in tileWorldPositions.
  const std::vector<Vec2> world = wheel->tileWorldPositions();
  for (size_t i = 0; i < world.size(); ++i)
    expectNear(world[i], wheel->convertToWorldSpace(wheel->positions[i]));
}

class ShuffleTest : public LetterViewTest {
 protected:
  void TearDown() override {
    // The pin is shared by the whole process and would otherwise carry over into later tests.
    engine::clock::unpin();
    LetterViewTest::TearDown();
  }
  // The tile order a fresh wheel of letters shuffles into with the clock pinned at micros.
  std::u32string orderAt(int64_t micros, const std::u32string& letters = U"ABCDEF") {
    if (wheel) wheel->removeFromParent();
    // The clock seeds the shuffle, so it has to be pinned before makeWheel sets up the letters.
    engine::clock::pin(micros);
    return makeWheel(letters)->tileLetters();
  }
  // Once settled, tile i stands on place i: a shuffle changes which letter has an index, while
  // letters and positions stay parallel.
  void expectSettled() const {
    for (size_t i = 0; i < wheel->letters.size(); ++i)
      expectNear(wheel->letters[i]->getPosition(), wheel->positions[i]);
  }
};

TEST_F(ShuffleTest, APinnedClockRepeatsTheShuffle) {
  EXPECT_EQ(orderAt(123456789), orderAt(123456789));
  // The seed is the clock modulo 2^31 - 1, and a seed of 0 becomes 1.
  const std::u32string one = orderAt(1);
  // 0 gives seed 0, which becomes 1; 2147483647 is 2^31 - 1 and wraps to 0, then 1; 2147483648
  // wraps straight to 1. All three must match the order at 1.
  for (int64_t micros : {int64_t{0}, int64_t{2147483647}, int64_t{2147483648}})
    EXPECT_EQ(orderAt(micros), one) << micros;
}

TEST_F(ShuffleTest, OrdersVaryWithTheClockAndKeepTheLetters) {
  std::set<std::u32string> orders;
  // Tries up to 40 consecutive microseconds and stops as soon as three different orders have
  // turned up.
  for (int64_t micros = 1'700'000'000'000'000; orders.size() < 3 && micros < 1'700'000'000'000'040;
       ++micros) {
    std::u32string order = orderAt(micros);
    std::u32string sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, U"ABCDEF");
    expectSettled();
    orders.insert(order);
  }
  EXPECT_GE(orders.size(), 3u);
  std::set<std::u32string> pairs;
  // Two letters have just two orders, AB and BA, and 40 clock values about a second apart have to
  // produce both.
  for (int64_t k = 0; k < 40; ++k) pairs.insert(orderAt(1'700'000'000'000'000 + k * 1'000'003, U"AB"));
  EXPECT_EQ(pairs.size(), 2u);  // a two-letter wheel keeps its order some of the time
}

TEST_F(ShuffleTest, ANewShuffleReplacesTheRunningMoves) {
  orderAt(42);
  wheel->shuffle();
  run(0.1f);
  // This second shuffle comes 0.1 s into the first one's moves, while the tiles are still between
  // places.
  wheel->shuffle();
  for (Letter* tile : wheel->letters) {
    // Exactly one action means the old move was stopped; two at once would both drive the tile's
    // position.
    EXPECT_EQ(tile->getNumberOfRunningActions(), 1u);
    EXPECT_NE(tile->getActionByTag(LetterView::kMoveTag), nullptr);
  }
  // 0.31 s rounds to 19 frames, enough for a full move counted from the second shuffle.
  run(0.31f);
  expectSettled();
}

class TutorialTest : public LetterViewTest {
 protected:
  // Null when no hand is shown, which is how the tests tell that the tutorial is off.
  engine::Sprite* hand() const { return wheel->getChildByName<engine::Sprite>("hand"); }
  // The hand uses the first tile with a letter, even for a repeated one, unlike tilesForWord. A
  // missing letter gives {0, 0}, where no tile's centre lies.
  Vec2 firstTile(char32_t c) const {
    for (Letter* t : wheel->letters)
      if (t->letter == std::u32string(1, c)) return t->getPosition();
    return {};
  }
};

TEST_F(TutorialTest, TheHandTracesTheLastWordInLevelOne) {
  // The tutorial reads the stored level, so it has to be set before showTutorial.
  setLevel(1);
  makeWheel(U"LETTER");
  wheel->showTutorial({U"LET", U"TREE"});
  ASSERT_NE(hand(), nullptr);
  EXPECT_EQ(hand()->getLocalZOrder(), 10);
  // The anchor is the middle of the hand's top edge, so that point rests on the tile's centre and
  // the hand hangs below it.
  EXPECT_EQ(hand()->getAnchorPoint(), Vec2(0.5f, 1.0f));
  EXPECT_NEAR(hand()->getBoundingBox().size.height, 0.13f * kSide, 1e-2);
  expectNear(hand()->getPosition(), firstTile(U'T'));
  // One move takes 0.7 s, so the checks at 0.35, 1.05 and 1.75 s fall in the middle of the three
  // moves of TREE.
  run(0.35f);  // half way from T to R, in the highlight tint
  expectNear(hand()->getPosition(), (firstTile(U'T') + firstTile(U'R')) / 2, 0.5f);
  EXPECT_EQ(hand()->getColor(), (engine::Color3B{255, 252, 144}));
  run(0.7f);  // half way from R to E
  expectNear(hand()->getPosition(), (firstTile(U'R') + firstTile(U'E')) / 2, 0.5f);
  run(0.7f);  // the second E is the same tile: the hand stays
  expectNear(hand()->getPosition(), firstTile(U'E'), 0.5f);
  run(1.f);  // waiting, untinted
  expectNear(hand()->getPosition(), firstTile(U'E'), 0.5f);
  EXPECT_EQ(hand()->getColor(), (engine::Color3B{255, 255, 255}));
  // This is 4.45 s after the start. Half way along the first move again means a round of 4.1 s:
  // 2.1 s of moves and 2 s before the next begins.
  run(1.7f);  // back at T and on its way to R again
  expectNear(hand()->getPosition(), (firstTile(U'T') + firstTile(U'R')) / 2, 0.5f);
}

TEST_F(TutorialTest, OutsideLevelOneThereIsNoHand) {
  for (int level : {0, 2, 12}) {
    setLevel(level);
    makeWheel(U"HEART");
    wheel->showTutorial({U"ART"});
    // Long enough for a hand that starts late, as it does 0.33 s after a shuffle, to have
    // appeared.
    run(0.4f);
    EXPECT_EQ(hand(), nullptr) << level;
    EXPECT_TRUE(wheel->tutorialWords.empty());
    wheel->removeFromParent();
  }
}

TEST_F(TutorialTest, FinishingWordsMovesToTheNextAndEnds) {
  setLevel(1);
  makeWheel(U"HEART");
  wheel->showTutorial({U"ART", U"HEAT", U"EAR"});
  wheel->finishTutorial(U"HEAR");  // not in the list: the hand starts over on the same word
  ASSERT_NE(hand(), nullptr);
  EXPECT_EQ(wheel->tutorialWords.size(), 3u);
  // HEAT is not the word being shown; it leaves the list and the hand stays on EAR, the last word.
  wheel->finishTutorial(U"HEAT");
  ASSERT_NE(hand(), nullptr);
  expectNear(hand()->getPosition(), firstTile(U'E'));
  // Finishing the shown word moves the hand to the last one left, ART.
  wheel->finishTutorial(U"EAR");
  ASSERT_NE(hand(), nullptr);
  expectNear(hand()->getPosition(), firstTile(U'A'));
  wheel->finishTutorial(U"ART");
  EXPECT_EQ(hand(), nullptr);
  EXPECT_TRUE(wheel->tutorialWords.empty());
  wheel->shuffle();  // the call after a shuffle has nothing to show
  run(0.4f);
  EXPECT_EQ(hand(), nullptr);
}

TEST_F(TutorialTest, TheHandFollowsTheTilesAfterAShuffle) {
  setLevel(1);
  makeWheel(U"HEART");
  wheel->showTutorial({U"TEA"});
  wheel->shuffle();
  // Adding 0.35 s to the 20 frames of waiting puts the hand in the middle of its first move, from
  // T to E.
  run(20 * play_testing::kFrame + 0.35f);  // the hand starts again 0.33 s later, from the new places
  ASSERT_NE(hand(), nullptr);
  expectNear(hand()->getPosition(), (firstTile(U'T') + firstTile(U'E')) / 2, 0.5f);
}

TEST_F(TutorialTest, EmptyListsShowNoHand) {
  setLevel(1);
  makeWheel(U"HEART");
  // The last word alone decides: in the third list it is empty, and the hand does not fall back to
  // ART.
  for (const std::vector<std::u32string>& words : {std::vector<std::u32string>{}, {U""}, {U"ART", U""}}) {
    wheel->showTutorial(words);
    EXPECT_EQ(hand(), nullptr);
  }
}

}  // namespace
