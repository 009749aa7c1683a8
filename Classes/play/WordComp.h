// A word in a row of square boxes that show its letters: a grid row, the traced word on the play
// screen, a row of the extra-words panel and of the level complete screen.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace engine {
class Sprite;
}

class WordComp : public engine::Node {
 public:
  // Tag of the box jumps.
  static constexpr int kJumpTag = 1234;

  // A bare row; call initWithWord.
  static WordComp* create() { return engine::createObject<WordComp>(); }

  // The word, one code point per box.
  std::u32string word;
  // One box per code point, left to right. Non-owning (children of the row).
  std::vector<engine::Sprite*> boxes;
  // True when every box shows its letter.
  bool opened = false;

  // Builds one empty box of side boxSize per code point; the row is (n × boxSize, boxSize).
  void initWithWord(const std::u32string& word, float boxSize);
  // Shows every letter; the row becomes opened.
  void openWord();
  // Shows the letter of the leftmost empty box.
  void giveHint();
  // Shows the first length-of-text letters of word (text's content is not read).
  void setWritten(std::u32string text);
  // The shown letters as UTF-8, from the left up to the first empty box.
  std::string getWritten() const;
  // Makes every box jump once, one after another.
  void animate();
  // Starts the row's particle effect once, at its centre.
  void playEffect();

 private:
  void showLetter(size_t i);
  static bool hasLetter(const engine::Sprite* box);
};
