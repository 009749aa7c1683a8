// The letter wheel: layout, tracing, lines, shuffle and the first level's hand.
#include "play/LetterView.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "Utils/AccessibilityOptions.h"
#include "Utils/LevelLoader.h"
#include "Utils/layout_utils.h"
#include "Utils/rotator.h"
#include "engine/action/actions.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/input/touch.h"
#include "engine/nodes/sprite.h"
#include "play/Letter.h"
#include "play/Round.h"

using engine::Sprite;
using engine::Vec2;

namespace {

// One sprite of the wheel's backdrop and the short slide it makes, from start to end, as the wheel
// opens.
struct Background {
  const char* frame;
  float rotation;
  Vec2 start, end;  // fractions of the wheel's size
};

// Opposite sides share one image turned by 180 degrees. Each sprite slides a tenth of the wheel
// towards the middle: the first goes from 0.35 to 0.45 of the width.
constexpr Background kBackgrounds[] = {
    {"letter_bg_1.png", 0, {0.35f, 0.5f}, {0.45f, 0.5f}},
    {"letter_bg_1.png", 180, {0.65f, 0.5f}, {0.55f, 0.5f}},
    {"letter_bg_2.png", 0, {0.5f, 0.65f}, {0.5f, 0.55f}},
    {"letter_bg_2.png", 180, {0.5f, 0.35f}, {0.5f, 0.45f}},
};

// The row index is the letter count minus 2, so a row added or removed here must go with the range
// check in calculatePositions. Places are fractions of the wheel's size, and their order is the
// tile order before a shuffle.
const std::vector<std::vector<Vec2>>& placeTable() {
  static const std::vector<std::vector<Vec2>> table = {
      {{0.3f, 0.5f}, {0.7f, 0.5f}},
      {{0.3f, 0.3f}, {0.7f, 0.3f}, {0.5f, 0.65f}},
      {{0.5f, 0.2f}, {0.5f, 0.8f}, {0.2f, 0.5f}, {0.8f, 0.5f}},
      {{0.3f, 0.26f}, {0.7f, 0.26f}, {0.2f, 0.56f}, {0.8f, 0.56f}, {0.5f, 0.85f}},
      {{0.31f, 0.2f}, {0.69f, 0.2f}, {0.13f, 0.5f}, {0.87f, 0.5f}, {0.31f, 0.8f}, {0.69f, 0.8f}},
  };
  return table;
}

// Shipped levels have 2 to 6 letters. Any other count still gets a playable wheel: one tile in the
// middle, or the tiles evenly on a circle starting at the top, clockwise.
std::vector<Vec2> circlePlaces(size_t count) {
  // The circle formula would put a single tile at the top, at (0.5, 0.85), instead of in the
  // middle.
  if (count == 1) return {{0.5f, 0.5f}};
  std::vector<Vec2> places;
  for (size_t i = 0; i < count; ++i) {
    // Subtracting from a quarter turn makes the order clockwise: of 8 tiles, tile 0 is at the top
    // and tile 2, at angle 0, on the right at (0.85, 0.5).
    double a =
        std::numbers::pi / 2 - 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(count);
    places.push_back(
        {static_cast<float>(0.5 + 0.35 * std::cos(a)), static_cast<float>(0.5 + 0.35 * std::sin(a))});
  }
  return places;
}

using layout_utils::fitScale;

}  // namespace

void LetterView::initWithLetters(std::u32string text) {
  build(text, false);
  shuffle();
}

// An order whose length differs from the letter count is ignored: the tiles then stay in text
// order and the delayed tutorial call is not scheduled either.
void LetterView::initShuffled(std::u32string text, const std::vector<size_t>& order) {
  build(text, false);
  applyShuffle(order);
}

// No shuffle runs here, so tile i stands at place i from the start, and the hand appears only when
// showTutorial is called.
void LetterView::initArranged(std::u32string text) { build(text, true); }

// The content size must be set before, since places, tiles and backgrounds are all derived from
// it. Places come before tiles because addTiles reads positions[i] for every letter.
void LetterView::build(const std::u32string& text, bool atRest) {
  calculatePositions(static_cast<int>(text.size()));
  // A count outside 2 to 6 leaves positions empty, which shows here as a mismatch. An empty text
  // matches with 0 places and simply gets no tiles.
  if (positions.size() != text.size()) {
    engine::log("wheel: no tile places for %zu letters; using a circle", text.size());
    const engine::Size size = getContentSize();
    positions.clear();
    for (Vec2 f : circlePlaces(text.size())) positions.push_back({f.x * size.width, f.y * size.height});
  }
  addBackgrounds(atRest);
  addTiles(text);
  addTouchListener();
}

void LetterView::calculatePositions(int count) {
  if (count < 2 || count > 6) return;
  const engine::Size size = getContentSize();
  for (Vec2 f : placeTable()[static_cast<size_t>(count - 2)])
    positions.push_back({f.x * size.width, f.y * size.height});
}

void LetterView::addBackgrounds(bool atRest) {
  const engine::Size size = getContentSize();
  for (const Background& b : kBackgrounds) {
    auto* bg = Sprite::createWithSpriteFrameName(b.frame);
    bg->setScale(fitScale(size.height, bg->getContentSize().height));
    bg->setRotation(b.rotation);
    const Vec2 end{b.end.x * size.width, b.end.y * size.height};
    // The backgrounds drift together as a level opens; with reduced motion they stand still at once.
    if (atRest || AccessibilityOptions::get().reducesMotion()) {
      bg->setPosition(end);
    } else {
      bg->setPosition(b.start.x * size.width, b.start.y * size.height);
      bg->runAction(engine::MoveTo::create(0.5f, end));
    }
    addChild(bg, 0);
  }
}

void LetterView::addTiles(const std::u32string& text) {
  // Tiles are square and sized by the wheel's height alone: a wheel 300 high gets tiles of 60.
  const float side = 0.2f * getContentSize().height;
  for (size_t i = 0; i < text.size(); ++i) {
    Letter* tile = Letter::create();
    // The size has to be there before initWithLetter, which scales the tile image and the letter
    // from it.
    tile->setContentSize({side, side});
    tile->initWithLetter(text.substr(i, 1));
    tile->setAnchorPoint({0.5f, 0.5f});
    tile->setPosition(positions[i]);
    addChild(tile, 1);
    letters.push_back(tile);
  }
}

void LetterView::addTouchListener() {
  auto* listener = engine::TouchListener::create();
  listener->setSwallowTouches(false);
  // One finger traces; another one that lands meanwhile is not claimed, so it neither adds a
  // letter nor ends the trace. A touch that begins again under the tracing finger's id starts
  // afresh: the end of the old one was lost on the way.
  listener->onTouchBegan = [this](engine::Touch* t) {
    if (touched_ && t->getId() != finger_) return false;
    // Tile boxes and line ends are in the wheel's own coordinates, so each touch is converted
    // before it is compared with them.
    const Vec2 p = convertToNodeSpace(t->getLocation());
    // Set before taps_ is asked: the later phases of a touch that tap to spell takes over must
    // also pass the finger check.
    touched_ = true;
    finger_ = t->getId();
    // Tap to spell keeps the tapped letters; a trace starts afresh.
    if (taps_.began(*this, p)) return true;
    // A finger takes over from the keyboard: the typed letters go.
    dropTrace();
    checkPosition(p);
    return true;
  };
  listener->onTouchMoved = [this](engine::Touch* t) {
    if (!touched_ || t->getId() != finger_) return;
    const Vec2 p = convertToNodeSpace(t->getLocation());
    if (!taps_.moved(*this, p)) checkPosition(p);
  };
  listener->onTouchEnded = [this](engine::Touch* t) {
    if (!touched_ || t->getId() != finger_) return;
    // Cleared before the word is handed over, because typeLetter, untypeLetter and selectTiles
    // refuse to work while it is set.
    touched_ = false;
    if (!taps_.ended(*this, convertToNodeSpace(t->getLocation()))) endTrace();
  };
  // A touch taken away (the screen is rebuilt or replaced) enters nothing.
  listener->onTouchCancelled = [this](engine::Touch* t) {
    if (!touched_ || t->getId() != finger_) return;
    touched_ = false;
    // Dropping reports an empty word through onWordChanged, so the shown word disappears, but
    // onWordEntered is not called and nothing is judged.
    if (!taps_.cancelled()) dropTrace();
  };
  engine::Engine::get().getTouchDispatcher().addListener(listener, this);
}

// Returns nullptr between tiles. Where two boxes overlap, the tile earlier in letters wins.
Letter* LetterView::tileAt(Vec2 point) const {
  auto hit = std::find_if(letters.begin(), letters.end(),
                          [point](Letter* t) { return t->getBoundingBox().containsPoint(point); });
  return hit != letters.end() ? *hit : nullptr;
}

// Moving back onto a traced tile cuts the trace after it: with C, A, T traced, returning to A
// leaves C, A. Staying on the last tile erases nothing but still reports the word again.
void LetterView::checkPosition(Vec2 point) {
  if (Letter* hit = tileAt(point)) {
    auto known = std::find(selectedLetters.begin(), selectedLetters.end(), hit);
    if (known != selectedLetters.end())
      selectedLetters.erase(known + 1, selectedLetters.end());
    else
      selectedLetters.push_back(hit);
    reportWord();
  }
  // Drawn even when no tile was hit, so the loose end of the line keeps following the finger
  // between tiles.
  drawLines(point);
}

// Takes the tiles as given, without the range and duplicate checks of selectTiles; the caller must
// pass distinct tiles of this wheel.
void LetterView::setTraced(std::vector<Letter*> tiles) {
  selectedLetters = std::move(tiles);
  drawTracedLines(true);
  reportWord();
}

void LetterView::reportWord() {
  if (!onWordChanged) return;
  engine::RefPtr<LetterView> keep(this);  // the callback may drop the wheel from the scene
  onWordChanged(selectedWord());
}

// Follows a finger: lines join the tiles where they are at this moment, plus one from the last
// tile to point.
void LetterView::drawLines(Vec2 point) {
  drawTracedLines(false);
  if (!selectedLetters.empty()) addLine(selectedLetters.back()->getPosition(), point);
}

// With atPlaces the lines end at the tiles' resting places, so a selection made during the 0.3 s
// shuffle move is not left with lines to where the tiles were passing. It rebuilds all lines and
// looks from selectedLetters, so callers change the selection first.
void LetterView::drawTracedLines(bool atPlaces) {
  clearLines();
  for (Letter* tile : letters) tile->setDeselected();
  auto at = [&](Letter* tile) {
    // A tile's index in letters is also the index of its place; applyShuffle keeps the two in
    // step.
    auto i = static_cast<size_t>(std::find(letters.begin(), letters.end(), tile) - letters.begin());
    return atPlaces && i < positions.size() ? positions[i] : tile->getPosition();
  };
  for (Letter* tile : selectedLetters) tile->setSelected();
  for (size_t i = 0; i + 1 < selectedLetters.size(); ++i)
    addLine(at(selectedLetters[i]), at(selectedLetters[i + 1]));
}

// Takes the first tile with this letter that is not yet selected, so a second L needs a second L
// tile. Returns false, changing nothing, when none is left or a finger is down.
bool LetterView::typeLetter(char32_t letter) {
  if (touched_) return false;
  auto free = std::find_if(letters.begin(), letters.end(), [&](Letter* tile) {
    return tile->letter == std::u32string(1, letter) &&
           std::find(selectedLetters.begin(), selectedLetters.end(), tile) == selectedLetters.end();
  });
  if (free == letters.end()) return false;
  selectedLetters.push_back(*free);
  drawTracedLines(true);
  reportWord();
  return true;
}

bool LetterView::untypeLetter() {
  if (touched_ || selectedLetters.empty()) return false;
  selectedLetters.pop_back();
  drawTracedLines(true);
  reportWord();
  return true;
}

// Unlike untypeLetter it does not check touched_, since a starting touch calls it with the flag
// already set. False means there was nothing to drop and nothing was reported.
bool LetterView::dropTrace() {
  if (selectedLetters.empty()) return false;
  selectedLetters.clear();
  drawTracedLines(true);
  reportWord();
  return true;
}

void LetterView::addLine(Vec2 from, Vec2 to) {
  auto* line = Sprite::createWithSpriteFrameName("line.png");
  // Anchored at its corner, the line starts at from and turns around that point.
  line->setAnchorPoint({0, 0});
  line->setPosition(from);
  line->setScaleX(fitScale(from.distance(to), line->getContentSize().width));
  rotator::rotateNodeToPoint(line, to);
  addChild(line, 0);
  lines.push_back(line);
}

void LetterView::clearLines() {
  for (Sprite* line : lines) line->removeFromParent();
  lines.clear();
}

// The word is handed over while the trace is still in place, and the trace is cleared afterwards
// without an onWordChanged report. The extra reference keeps the wheel alive for that clearing if
// the callback removes it from the scene.
void LetterView::endTrace() {
  if (!onWordEntered) return;
  engine::RefPtr<LetterView> keep(this);
  onWordEntered(selectedWord());
  selectedLetters.clear();
  clearLines();
  for (Letter* tile : letters) tile->setDeselected();
}

// The indices refer to the current order of letters, so they fit selectTiles only until the next
// shuffle, or on another wheel arranged the same way.
std::vector<size_t> LetterView::selectedTiles() const {
  std::vector<size_t> tiles;
  for (const Letter* tile : selectedLetters)
    tiles.push_back(static_cast<size_t>(std::find(letters.begin(), letters.end(), tile) - letters.begin()));
  return tiles;
}

// All or nothing: the list is checked in full before the selection is touched, so {0, 2, 2} or an
// index past the end returns false and leaves the old selection. An empty list is accepted and
// clears it.
bool LetterView::selectTiles(const std::vector<size_t>& tiles) {
  if (touched_) return false;
  std::vector<Letter*> picked;
  for (size_t i : tiles) {
    if (i >= letters.size() || std::find(picked.begin(), picked.end(), letters[i]) != picked.end())
      return false;
    picked.push_back(letters[i]);
  }
  selectedLetters = std::move(picked);
  drawTracedLines(true);
  reportWord();
  return true;
}

std::u32string LetterView::selectedWord() const {
  std::u32string word;
  for (const Letter* tile : selectedLetters) word += tile->letter;
  return word;
}

// The remainder keeps the seed within 0 to 2147483646, so the narrowing cast loses nothing.
uint32_t LetterView::clockSeed() { return static_cast<uint32_t>(engine::clock::nowMicros() % 2147483647); }

void LetterView::shuffle() { applyShuffle(Round::shuffleOrder(letters.size(), clockSeed())); }

// order[k] is the old index of the tile that moves to place k: C, A, T with {2, 0, 1} becomes T,
// C, A.
void LetterView::applyShuffle(const std::vector<size_t>& order) {
  if (order.size() != letters.size()) return;
#ifndef NDEBUG
  // A place taken twice would put one tile in two places and lose another for good.
  std::vector<size_t> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  for (size_t i = 0; i < sorted.size(); ++i) assert(sorted[i] == i && "a shuffle that is no permutation");
#endif
  // The copy is needed because letters is overwritten in place while the old order is still being
  // read.
  const std::vector<Letter*> before = letters;
  for (size_t k = 0; k < order.size(); ++k) letters[k] = before[order[k]];
  const size_t n = letters.size();
  for (size_t i = 0; i < n && i < positions.size(); ++i) {
    // A shuffle during an earlier one would otherwise leave two moves pulling the same tile to
    // different places.
    letters[i]->stopActionByTag(kMoveTag);
    auto* move = engine::MoveTo::create(0.3f, positions[i]);
    move->setTag(kMoveTag);
    letters[i]->runAction(move);
  }
  // The wait is a little longer than the 0.3 s move because tutorialPoints reads the tiles'
  // current positions; the hand must aim at tiles that have arrived. tutorialWords is read when
  // the wait ends, so words set or found meanwhile count.
  runAction(engine::Sequence::create(engine::DelayTime::create(0.33f),
                                     engine::CallFunc::create([this] { showTutorial(tutorialWords); })));
}

// Gives one point per letter of word, so a word that is not empty always has the points[0]
// showTutorial starts from.
std::vector<Vec2> LetterView::tutorialPoints(const std::u32string& word) const {
  std::vector<Vec2> points(word.size());
  for (size_t i = 0; i < word.size(); ++i) {
    auto tile = std::find_if(letters.begin(), letters.end(), [c = word[i]](const Letter* t) {
      return t->letter.size() == 1 && t->letter[0] == c;
    });
    if (tile != letters.end()) points[i] = (*tile)->getPosition();
  }
  return points;
}

// Demonstrates the last word of the list, and only while the stored level counter is 1. The list
// is taken by value because applyShuffle and finishTutorial pass tutorialWords itself, which is
// then assigned here.
void LetterView::showTutorial(std::vector<std::u32string> words) {
  if (LevelLoader::storedCounter() != 1) return;
  tutorialWords = std::move(words);
  removeChildByName("hand");
  // Nothing left to demonstrate (all found, or an empty word): no hand.
  if (tutorialWords.empty() || tutorialWords.back().empty()) return;

  const std::vector<Vec2> points = tutorialPoints(tutorialWords.back());
  auto* hand = Sprite::createWithSpriteFrameName("hand.png");
  hand->setName("hand");
  hand->setScale(fitScale(0.13f * getContentSize().height, hand->getContentSize().height));
  // The middle of the image's top edge is the point that travels from tile to tile.
  hand->setAnchorPoint({0.5f, 1.0f});
  hand->setPosition(points[0]);
  addChild(hand, 10);

  // Steps of zero seconds take effect at once: the hand is tinted while it traces, turns white,
  // rests 2 s and jumps back to the first letter. For three letters a round lasts 2 x 0.7 + 2 =
  // 3.4 s.
  std::vector<engine::FiniteTimeAction*> steps{engine::TintTo::create(0, 255, 252, 144)};
  for (size_t i = 1; i < points.size(); ++i) steps.push_back(engine::MoveTo::create(0.7f, points[i]));
  steps.push_back(engine::TintTo::create(0, 255, 255, 255));
  steps.push_back(engine::DelayTime::create(2));
  steps.push_back(engine::MoveTo::create(0, points[0]));
  hand->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
}

// A word that is not in the list removes nothing from it, and the hand just starts again on the
// same last word. Once the list is empty the hand stays away.
void LetterView::finishTutorial(std::u32string word) {
  auto found = std::find(tutorialWords.begin(), tutorialWords.end(), word);
  removeChildByName("hand");
  if (found != tutorialWords.end()) tutorialWords.erase(found);
  if (!tutorialWords.empty()) showTutorial(tutorialWords);
}

// Uses the resting places, so the result already holds while a shuffle is still moving the tiles.
// Entry i belongs to letter i of tileLetters.
std::vector<Vec2> LetterView::tileWorldPositions() const {
  std::vector<Vec2> world;
  for (size_t i = 0; i < letters.size(); ++i)
    world.push_back(convertToWorldSpace(i < positions.size() ? positions[i] : letters[i]->getPosition()));
  return world;
}

std::u32string LetterView::tileLetters() const {
  std::u32string text;
  for (const Letter* tile : letters) text += tile->letter;
  return text;
}

// Returns tile indices in the order of the word: tiles L, E, L give {0, 2} for LL. The result is
// empty if even one letter has no tile left, as it is for an empty word.
std::vector<int> LetterView::tilesForWord(const std::u32string& word) const {
  // Tiles of one letter are interchangeable, so taking the first unused one never blocks a later letter.
  std::vector<int> picked;
  std::vector<bool> used(letters.size(), false);
  for (char32_t c : word) {
    size_t i = 0;
    while (i < letters.size() && (used[i] || letters[i]->letter != std::u32string(1, c))) ++i;
    if (i == letters.size()) return {};
    used[i] = true;
    picked.push_back(static_cast<int>(i));
  }
  return picked;
}
