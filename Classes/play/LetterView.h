// The letter wheel: tiles at fixed places in a square, traced by one finger at a time (others are
// ignored while it traces), with lines through
// the traced tiles to the finger, a clock-seeded shuffle and the first level's pointing hand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "play/TapToSpell.h"

namespace engine {
class Sprite;
}  // namespace engine
class Letter;

class LetterView : public engine::Node {
 public:
  // Tag of the tiles' shuffle moves; a new shuffle stops the old ones by it.
  static constexpr int kMoveTag = 1234;

  // A bare wheel; set its square content size, then call initWithLetters.
  static LetterView* create() { return engine::createObject<LetterView>(); }

  // All tiles; tile i stands at positions[i]. Non-owning (the tiles are children).
  std::vector<Letter*> letters;
  // The tiles of the word being traced, in tracing order.
  std::vector<Letter*> selectedLetters;
  // One place per tile in the wheel's coordinates; fixed after initWithLetters.
  std::vector<engine::Vec2> positions;
  // The line sprites shown now. Non-owning.
  std::vector<engine::Sprite*> lines;
  // The words the tutorial hand still has to show (first level only).
  std::vector<std::u32string> tutorialWords;
  // Receives the traced word after every tile hit.
  std::function<void(std::u32string)> onWordChanged;
  // Receives the traced word when the finger lifts.
  std::function<void(std::u32string)> onWordEntered;

  // Builds backgrounds, tiles and the touch listener for one tile per code point, then shuffles.
  void initWithLetters(std::u32string letters);
  // The same, shuffled by order (Round::shuffleOrder) instead of by the clock.
  void initShuffled(std::u32string letters, const std::vector<size_t>& order);
  // Builds the wheel at rest with its tiles in the order of letters, as a wheel laid out again for
  // a new frame: no slide of the backgrounds, no shuffle.
  void initArranged(std::u32string letters);
  // Appends the tile places for count letters (2 to 6; other counts append nothing).
  void calculatePositions(int count);
  // Hit test and selection update for one touch point (wheel coordinates); redraws the lines.
  void checkPosition(engine::Vec2 point);
  // Rebuilds the tile highlighting and the lines, the last one ending at point.
  void drawLines(engine::Vec2 point);
  // Permutes the tiles with a clock-seeded generator and slides them to their new places.
  void shuffle();
  // Permutes the tiles by order (tile k comes from place order[k]) and slides them there.
  void applyShuffle(const std::vector<size_t>& order);
  // The shuffle's seed: the engine clock, which headless runs pin.
  static uint32_t clockSeed();
  // In level 1 only: remembers words and loops the hand over the tiles of the last one.
  void showTutorial(std::vector<std::u32string> words);
  // Drops word from the tutorial list and restarts the hand on the new last word.
  void finishTutorial(std::u32string word);

  // Ends the trace as a lifted finger does: reports the word (when onWordEntered is set) and clears.
  void endTrace();
  // Keyboard play: traces a free tile showing letter (a capital), with its line; false when no tile
  // is free or a finger is on the wheel.
  bool typeLetter(char32_t letter);
  // Takes the last traced tile back; false when nothing is traced or a finger is on the wheel.
  bool untypeLetter();
  // Drops the traced word without entering it; false when nothing was traced.
  bool dropTrace();
  // True while a finger traces on the wheel.
  bool isTouched() const { return touched_; }
  // The traced word so far.
  std::u32string selectedWord() const;
  // The traced tiles as indices into letters, in tracing order.
  std::vector<size_t> selectedTiles() const;
  // Traces the tiles at those indices, as typed letters are traced; false (nothing changed) when an
  // index is out of range or repeated, or a finger is on the wheel.
  bool selectTiles(const std::vector<size_t>& tiles);
  // World position (design units) of each tile's centre, in the order of letters; where the tiles
  // stand now or, while a shuffle moves them, where they are going.
  std::vector<engine::Vec2> tileWorldPositions() const;
  // The letters of the tiles, in the order of letters (and of tileWorldPositions).
  std::u32string tileLetters() const;
  // Picks distinct tiles (indices into letters) that spell word, or an empty list when it cannot.
  std::vector<int> tilesForWord(const std::u32string& word) const;
  // The tile whose square holds point (wheel coordinates), or nullptr.
  Letter* tileAt(engine::Vec2 point) const;
  // Makes tiles the traced word, with their lines, and reports it (tap to spell).
  void setTraced(std::vector<Letter*> tiles);

 private:
  void build(const std::u32string& text, bool atRest);
  void addBackgrounds(bool atRest);
  void addTiles(const std::u32string& text);
  void addTouchListener();
  void clearLines();
  // Highlights the traced tiles and joins them with lines; atPlaces draws to where the tiles are
  // going (a shuffle may still move them), else to where they stand.
  void drawTracedLines(bool atPlaces);
  // The word changed: tells onWordChanged, which may drop the wheel from the scene.
  void reportWord();
  void addLine(engine::Vec2 from, engine::Vec2 to);
  std::vector<engine::Vec2> tutorialPoints(const std::u32string& word) const;

  bool touched_ = false;
  int finger_ = 0;  // the id of the touch that traces, while touched_
  TapToSpell taps_;
};
