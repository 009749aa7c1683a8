// Palette values.
#include "color_utils.h"

namespace color_utils {

engine::Color4B app_yellow() { return {233, 244, 233, 255}; }
engine::Color4B app_white() { return {230, 232, 222, 255}; }
// The fourth number is alpha out of 255, so 100 covers about 39 percent and what lies behind shows
// through.
engine::Color4B popup_bg() { return {100, 40, 200, 100}; }
// Shares its red, green and blue with letter_bg; only alpha differs, 27 (about 11 percent) against
// 127 (about half).
engine::Color4B component_bg() { return {2, 3, 100, 27}; }
engine::Color4B letter_bg() { return {2, 3, 100, 127}; }
engine::Color4B positive_reaction() { return {215, 237, 223, 255}; }
engine::Color4B negative_reaction() { return {249, 237, 224, 255}; }
// Equal to app_white but written out separately, so changing one leaves the other as it was.
engine::Color4B neutral_reaction() { return {230, 232, 222, 255}; }
engine::Color4B letter_color() { return {240, 239, 242, 255}; }
engine::Color4B word_bg() { return {70, 70, 70, 40}; }
engine::Color4B word_color() { return {222, 232, 231, 255}; }
engine::Color4B notification_bg() { return {114, 106, 105, 210}; }
engine::Color4B written_word_color() { return {120, 77, 210, 255}; }
engine::Color4B letter_to_create_color() { return {103, 67, 174, 255}; }
engine::Color4B selected_letter_color() { return {123, 72, 63, 255}; }
engine::Color4B caption_color() { return {170, 175, 207, 255}; }

}  // namespace color_utils
