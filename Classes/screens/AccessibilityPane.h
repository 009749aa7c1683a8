// The accessibility panel: three switches (speak, reduced motion, tap to spell) on the settings
// pane's popup, opened by the row the settings pane gains below its own content. Each switch is
// stored at once in the options file; typing 1, 2 or 3 flips one, Escape closes the panel, and no
// key reaches what lies behind it.
#pragma once

#include "Utils/relayout_utils.h"
#include "shell/ZebBaseLayer.h"

namespace engine {
class Sprite;
namespace ui {
class PushButton;
}
}  // namespace engine

class AccessibilityPane : public ZebBaseLayer {
 public:
  // Names the harness and tests look for.
  static constexpr const char* kName = "accessibilityPane";
  static constexpr const char* kRowName = "accessibilityButton";
  static constexpr const char* kOptionNames[] = {"speakOption", "motionOption", "tapOption"};

  // A panel over the screen, built; nullptr when the layer cannot initialise.
  static AccessibilityPane* create() { return engine::createObject<AccessibilityPane>(); }
  using ZebBaseLayer::init;  // keeps init(color) callable beside init()
  // Grey veil that takes every touch, the popup with its title, switches and close button, the keys.
  bool init() override;
  // Adds the settings pane's row that opens the panel, just below the pane's popup bg.
  static void addSettingsRow(ZebBaseLayer* pane, engine::Sprite* bg);

  // Flips option i (0 speak, 1 reduced motion, 2 tap to spell), stores it and says it.
  void toggle(int i);
  // Takes the panel away.
  void close();
  // Builds the panel again for the new frame.
  void relayout() override;

 private:
  void build();
  void addTitle(engine::Sprite* bg);
  void addOption(engine::Sprite* bg, int i);
  void addKeys();
  void refresh(int i);

  relayout_utils::OwnChildren own_;  // the popup build() made: the panel's watcher is not its
};
