// The level complete screen: the words written in the level, the win sound and effect, the wheel
// of fortune every tenth level, and the Continue button that leads to the next level.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Utils/relayout_utils.h"
#include "shell/ZebBaseLayer.h"

namespace engine {
class Scene;
namespace ui {
class PushButton;
}
}  // namespace engine
class WordComp;

class WinLevelScene : public ZebBaseLayer {
 public:
  // Name of the Continue button.
  static constexpr const char* kContinueName = "continueButton";
  // Name of the wheel of fortune while it is shown.
  static constexpr const char* kWheelName = "wheelOfFortune";
  // Names of the glow behind Continue and of the finish effect while it plays.
  static constexpr const char* kGlowName = "glow";
  static constexpr const char* kEffectName = "finishEffect";
  // Tag of the glow's and Continue's breathing.
  static constexpr int kPulseTag = 2211;

  // A new scene holding a level complete screen that lists words.
  static engine::Scene* createScene(std::vector<std::u32string> words);
  // Constructs and builds the screen; nullptr when the base layer cannot initialise.
  static WinLevelScene* create(std::vector<std::u32string> words);
  // Builds the screen; false only when the base layer fails to initialise.
  bool initWithWords(std::vector<std::u32string> words);
  // Row centres of the written words: two per row, an odd last word centred below.
  std::vector<engine::Vec2> calculatePositions() const;
  // The size of the word rows against their full size: below 1 when a long list would reach
  // Continue, so that it ends above the button.
  float rowScale() const;
  // Starts the finish particle effect.
  void playEffect();
  // Lays the words, Continue and its glow out again for the new frame; the wheel, the effect, the
  // state of Continue and the breathing carry on as they were.
  void relayout() override;
  // Queues, on the main thread, the replacement of the running scene by a new game screen.
  void goToGame();

  // Continue pressed: the rating prompt, else maybe an interstitial, then the next level.
  void onContinue();
  // Return or Space press Continue once it is enabled.
  bool onKey(const engine::KeyEvent& event);
  // The wheel of fortune finished: takes it away and enables Continue.
  void onWheelFinished();

  std::vector<std::u32string> writtenWords;  // the words shown, in the order received
  std::vector<WordComp*> wordComps;          // one row per word; children of the screen

 private:
  // The background, heading, words, glow and Continue (disabled), their breathing `age` seconds in.
  void layOut(std::optional<float> age);
  void addHeading();
  void addWords();
  void addGlow(std::optional<float> age);
  void addContinueButton(std::optional<float> age);
  void placeEffect(engine::Node* effect);
  void openWheelOrEnable();
  // The top of Continue at its largest pulse.
  float continueTop() const;
  engine::ui::PushButton* continueButton() const;

  relayout_utils::OwnChildren own_;  // what layOut built: the wheel and the effect are not its
};
