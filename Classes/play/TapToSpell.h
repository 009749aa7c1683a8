// Tap to spell, an accessibility option of the letter wheel: a tap on a free tile adds its letter,
// a tap on the last tile takes it back, a tap on the wheel's centre enters the word. A touch that
// slides from its tile onto another one is a trace as ever, so tracing keeps working.
#pragma once

#include "engine/base/geometry.h"

class Letter;
class LetterView;

class TapToSpell {
 public:
  // The share of the wheel's height around its centre that enters the word.
  static constexpr float kCentreRadius = 0.12f;

  // One phase of a touch on the wheel (wheel coordinates). Each returns true when tap to spell took
  // the phase; false leaves it to the wheel's tracing (the option is off, or the touch became a trace).
  bool began(LetterView& wheel, engine::Vec2 point);
  bool moved(LetterView& wheel, engine::Vec2 point);
  bool ended(LetterView& wheel, engine::Vec2 point);
  bool cancelled();

  // What a tap at point does to the wheel's word; true when it changed or entered the word.
  static bool tap(LetterView& wheel, engine::Vec2 point);

 private:
  bool active_ = false;   // this touch began with the option on and is not a trace
  bool tracing_ = false;  // this touch slid onto another tile: the wheel traces it
  engine::Vec2 start_;
  Letter* startTile_ = nullptr;
};
