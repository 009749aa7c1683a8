// A language tile: its box, the flag button that picks the language, and "counter/total" under a
// "Progress:" caption.
#include "screens/LanguageItem.h"

#include <string>

#include "Utils/Localization.h"
#include "Utils/color_utils.h"
#include "Utils/layout_utils.h"
#include "engine/nodes/label.h"
#include "engine/ui/push_button.h"
#include "shell/GameConstants.h"

using namespace engine;
using engine::ui::PushButton;
using engine::ui::TouchEventType;

namespace {

using layout_utils::fitScale;

}  // namespace

// The order matters: addFlagButton reads language, and both helpers measure the tile, whose size
// comes from the box frame set here. Each call adds another set of children, so call it once per
// tile.
void LanguageItem::initWithLang(int32_t lang, std::pair<int32_t, int32_t> progress,
                                std::function<void(int32_t)> chosen) {
  language = lang;
  onChosen = std::move(chosen);
  // The highlight is decided once, here; picking a language in the settings pane replaces the
  // scene, so no tile has to change its box later.
  const bool current = lang == Localization::getInstance()->getLanguageCode();
  setSpriteFrame(current ? "lang_box_selected.png" : "lang_box.png");
  addFlagButton();
  addLabels(progress);
}

void LanguageItem::addFlagButton() {
  const Size t = getContentSize();
  PushButton* button = PushButton::create("lang_flag_bg.png", "lang_flag_bg.png", "lang_flag_bg.png");
  button->setName(flagName(language));
  button->setScale(fitScale(0.6f * t.width, button->getContentSize().width));
  button->setPosition(0.5f * t.width, 0.7f * t.height);
  button->addTouchEventListener([this](Object*, TouchEventType type) {
    // Only a finished tap counts, and a tile given an empty handler ignores it.
    if (type == TouchEventType::ended && onChosen) onChosen(language);
  });
  addChild(button);

  // Any code other than 1 gets the English flag, matching flagName.
  Sprite* flag = Sprite::createWithSpriteFrameName(language == 1 ? "lang_flag_tr.png" : "lang_flag_en.png");
  // The flag is the button's child, so the button's scale applies on top of this one: under a
  // button scaled to 0.5, a flag fitted to 0.55 of the tile's width shows at 0.275.
  flag->setScale(fitScale(0.55f * t.width, flag->getContentSize().width));
  const Size b = button->getContentSize();
  flag->setPosition(0.5f * b.width, 0.5f * b.height);
  button->addChild(flag);
}

void LanguageItem::addLabels(std::pair<int32_t, int32_t> progress) {
  const Size t = getContentSize();
  // Both labels share this box size. Centred at 0.16 and 0.28 of the height, the boxes cover 0.10
  // to 0.22 and 0.22 to 0.34, so they meet without overlapping; a taller box needs the centres
  // moved apart.
  const Size box{0.88f * t.width, 0.12f * t.height};
  // A progress of (12, 80) reads "12/80".
  const std::string text = std::to_string(progress.first) + "/" + std::to_string(progress.second);
  Label* count =
      Label::createWithTTF(text, FONT_MAIN_TTF, 30, box, TextHAlignment::center, TextVAlignment::center);
  count->setName("progress");
  count->setAnchorPoint({0.5f, 0.5f});
  count->setPosition(0.5f * t.width, 0.16f * t.height);
  addChild(count, 1);

  Label* caption = Label::createWithTTF(Localization::getInstance()->localize("LEVEL_TEXT"), FONT_MAIN_TTF,
                                        20, box, TextHAlignment::center, TextVAlignment::center);
  caption->setTextColor(color_utils::caption_color());
  caption->setAnchorPoint({0.5f, 0.5f});
  caption->setPosition(0.5f * t.width, 0.28f * t.height);
  addChild(caption, 1);
}
