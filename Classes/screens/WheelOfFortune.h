// The wheel of fortune: a one-shot bonus overlay with twelve coin wedges. The player spins once,
// the wheel stops with one wedge under the notch, and claiming adds that wedge's coins; onFinish
// runs two seconds after the claim.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/push_button.h"
#include "shell/ZebBaseLayer.h"

namespace engine {
class DrawNode;
}

class WheelOfFortune : public ZebBaseLayer {
 public:
  // A wheel covering the visible screen, ready to spin; nullptr when the layer cannot initialise.
  static WheelOfFortune* create() { return engine::createObject<WheelOfFortune>(); }
  using ZebBaseLayer::init;  // keeps init(color) callable beside init()
  // The spin's full turns, then its way to the stop, in seconds; its sound lasts as long.
  static constexpr float kTurnSeconds = 4.5f, kStopSeconds = 2.f;
  // The same with reduced motion: one turn.
  static constexpr float kReducedTurnSeconds = 1.5f, kReducedStopSeconds = 1.f;
  // Tag of the change label's rise on the coin counter.
  static constexpr int kChipTag = 3311;
  bool init() override;
  // Lays the wheel out again for the new frame: the same wedges with the same values and colours,
  // turned and turning as they were, the spin button in the state it was, the counter's number and
  // its rising change label where they were.
  void relayout() override;
  // Return and Space press the spin button (Spin, then Claim) while it is enabled.
  bool onKey(const engine::KeyEvent& event);

  // Starts the one spin: a random stop and three to five full turns, eased with a bounce.
  void spinTheWheel();
  // The end of the spin at stop position `stop` (0 to 11): takes the prize and turns the spin
  // button into the claim button. Repeating it changes nothing; after the claim it does nothing.
  void endSpin(int stop);
  // Shows the change from the coin counter's number to newBalance and then newBalance.
  void updateChip(int newBalance);

  std::vector<int> segmentValues;              // the coins of wedge k at index k
  std::vector<engine::Color4F> segmentColors;  // the colour of wedge k at index k
  int prize = 0;                               // the coins of the wedge under the notch, once the spin ended
  std::function<void()> onFinish;              // run 2 s after the claim

 private:
  void addSpinButton();
  void addBase();
  void drawSegment();
  void layOutBase(engine::Node* base);
  void addSegment(engine::Node* base, int k);
  void addNotch();
  void drawNotch(engine::DrawNode* notch);
  engine::Node* addCoinCounter(const std::string& balance);
  // The change label on the counter, `age` seconds into its rise.
  void addChip(engine::Node* counter, float age);
  void onSpinButton(engine::Object* sender, engine::ui::TouchEventType type);
  void claim();

  bool claimed_ = false;
  // The change label's look and rise, kept so that a relayout can show it again where it was.
  std::string chipText_;
  engine::Color4B chipColor_;
  float chipRise_ = 0;
};
