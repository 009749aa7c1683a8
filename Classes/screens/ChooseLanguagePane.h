// The settings pane: a modal overlay with one tile per language (flag and progress), a sound
// toggle and a close button. Picking a language switches to it and restarts play in it.
#pragma once

#include <functional>

#include "Utils/relayout_utils.h"
#include "shell/ZebBaseLayer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class ChooseLanguagePane : public ZebBaseLayer {
 public:
  // Names of the pane and of the children the harness and tests look for.
  static constexpr const char* kName = "chooseLanguagePane";
  static constexpr const char* kSoundName = "soundButton";

  // Constructs with onClose empty and builds the pane; nullptr when it cannot initialise.
  static ChooseLanguagePane* create();
  // Grey veil over the screen, takes every touch, builds the children.
  using ZebBaseLayer::init;  // keeps init(color) callable beside init()
  bool init() override;
  // Builds the background, close button, texts, language tiles and sound toggle (again on a relayout).
  void updateUI();
  // Runs onClose and takes the pane away, as the close button and the Escape key do.
  void close();
  // Escape closes the pane; Return picks the language in use, as its flag does.
  bool onKey(const engine::KeyEvent& event);
  // Builds the pane again for the new frame.
  void relayout() override;
  // Picks language code: stores the choice, reloads the word list and restarts play in it.
  void changeLanguage(int code);

  engine::Label* titleLabel = nullptr;     // the heading
  engine::Label* subtitleLabel = nullptr;  // the caption above the tiles
  std::function<void()> onClose;           // optional; runs when the close button is pressed

 private:
  engine::Sprite* addBackground();
  void addTexts(engine::Sprite* bg);
  void addLanguageTiles(engine::Sprite* bg);
  void addSoundToggle(engine::Sprite* bg);

  relayout_utils::OwnChildren own_;  // what updateUI built: panels opened over the pane are not its
};
