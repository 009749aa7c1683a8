// The game's named colour palette; tints use only the red, green and blue of these.
#pragma once

#include "engine/base/geometry.h"

namespace color_utils {

engine::Color4B app_yellow();
engine::Color4B app_white();
// The dimming layer of the extra-words panel.
engine::Color4B popup_bg();
engine::Color4B component_bg();
// Rounded panels of the extra-words panel and the rating prompt.
engine::Color4B letter_bg();
engine::Color4B positive_reaction();
engine::Color4B negative_reaction();
engine::Color4B neutral_reaction();
engine::Color4B letter_color();
engine::Color4B word_bg();
engine::Color4B word_color();
engine::Color4B notification_bg();
// Letters shown in word boxes.
engine::Color4B written_word_color();
// A wheel tile's letter, normal and pressed.
engine::Color4B letter_to_create_color();
engine::Color4B selected_letter_color();
// Captions of the settings pane and its language tiles.
engine::Color4B caption_color();

}  // namespace color_utils
