// One language tile of the settings pane: a box (highlighted for the language in use), a flag
// button that picks the language, and the language's progress.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/nodes/sprite.h"

class LanguageItem : public engine::Sprite {
 public:
  // Name of the flag button: "flag_en" or "flag_tr".
  static const char* flagName(int32_t lang) { return lang == 1 ? "flag_tr" : "flag_en"; }

  // A bare tile; call initWithLang.
  static LanguageItem* create() { return engine::createObject<LanguageItem>(); }
  // Builds the tile of lang with its (counter, total) progress; onChosen runs with lang on a flag tap.
  void initWithLang(int32_t lang, std::pair<int32_t, int32_t> progress,
                    std::function<void(int32_t)> onChosen);

  std::function<void(int32_t)> onChosen;  // called with language when the flag is pressed
  int32_t language = 0;                   // 0 English, 1 Turkish

 private:
  void addFlagButton();
  void addLabels(std::pair<int32_t, int32_t> progress);
};
