// One tile of the letter wheel: a tile image with its letter on top, in a normal and a pressed look.
// The splash screen reuses it for its title.
#pragma once

#include <string>

#include "engine/scene/node.h"

class Letter : public engine::Node {
 public:
  // A bare tile; give it a square content size, then call initWithLetter.
  static Letter* create() { return engine::createObject<Letter>(); }

  // The tile's letter, one code point.
  std::u32string letter;

  // Builds the "bg" sprite and the "lb" label for a one-code-point letter.
  void initWithLetter(std::u32string letter);
  // Pressed look: "letter_pressed.png" and the selected letter colour.
  void setSelected();
  // Normal look: "letter.png" and the normal letter colour.
  void setDeselected();
};
