// Taps and traces told apart: a touch is a tap until it reaches a tile other than the one it began
// on. Then the tapped letters give way to the trace, as a finger's trace drops typed letters.
#include "play/TapToSpell.h"

#include <algorithm>

#include "Utils/AccessibilityOptions.h"
#include "play/Letter.h"
#include "play/LetterView.h"

bool TapToSpell::began(LetterView& wheel, engine::Vec2 point) {
  active_ = AccessibilityOptions::get().tapToSpell;
  tracing_ = false;
  start_ = point;
  startTile_ = active_ ? wheel.tileAt(point) : nullptr;
  return active_;
}

bool TapToSpell::moved(LetterView& wheel, engine::Vec2 point) {
  if (!active_ || tracing_) return false;
  Letter* tile = wheel.tileAt(point);
  if (!tile || tile == startTile_) return true;
  tracing_ = true;
  wheel.dropTrace();
  if (startTile_) wheel.checkPosition(start_);
  return false;
}

bool TapToSpell::ended(LetterView& wheel, engine::Vec2 point) {
  if (!active_) return false;
  active_ = false;
  if (tracing_) return false;
  tap(wheel, point);
  return true;
}

bool TapToSpell::cancelled() {
  const bool took = active_ && !tracing_;
  active_ = false;
  return took;
}

bool TapToSpell::tap(LetterView& wheel, engine::Vec2 point) {
  std::vector<Letter*> word = wheel.selectedLetters;
  if (Letter* tile = wheel.tileAt(point)) {
    if (!word.empty() && word.back() == tile) {
      word.pop_back();
    } else if (std::find(word.begin(), word.end(), tile) == word.end()) {
      word.push_back(tile);
    } else {
      return false;  // a tile inside the word: only the last one comes back
    }
    wheel.setTraced(std::move(word));
    return true;
  }
  const engine::Size size = wheel.getContentSize();
  const engine::Vec2 centre{0.5f * size.width, 0.5f * size.height};
  if (word.empty() || point.distance(centre) > kCentreRadius * size.height) return false;
  wheel.endTrace();
  return true;
}
