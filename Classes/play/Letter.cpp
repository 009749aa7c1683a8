// A wheel tile: the tile image scaled to the tile's width and its letter in the letter font.
#include "play/Letter.h"

#include "Utils/color_utils.h"
#include "Utils/layout_utils.h"
#include "Utils/w_utils.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "shell/GameConstants.h"

using engine::Label;
using engine::Sprite;

namespace {

// A missing frame leaves a zero size; scaling by it would poison the transform.
using layout_utils::fitScale;

}  // namespace

void Letter::initWithLetter(std::u32string text) {
  letter = std::move(text);
  const engine::Size size = getContentSize();

  auto* bg = Sprite::createWithSpriteFrameName("letter.png");
  bg->setName("bg");
  bg->setAnchorPoint({0, 0});
  bg->setScale(fitScale(size.width, bg->getContentSize().width));
  bg->setPosition(0, 0);
  addChild(bg);

  auto* lb = Label::createWithBMFont(FONT_LETTER_BM, w_utils::convert(letter));
  lb->setName("lb");
  lb->setPosition(size.width / 2, size.height / 2);
  lb->setColor(color_utils::letter_to_create_color().rgb());
  lb->setScale(fitScale(1.25f * getBoundingBox().size.height, lb->getBoundingBox().size.height));
  addChild(lb);
}

void Letter::setSelected() {
  if (auto* bg = getChildByName<Sprite>("bg")) bg->setSpriteFrame("letter_pressed.png");
  if (Node* lb = getChildByName("lb")) lb->setColor(color_utils::selected_letter_color().rgb());
}

void Letter::setDeselected() {
  if (auto* bg = getChildByName<Sprite>("bg")) bg->setSpriteFrame("letter.png");
  if (Node* lb = getChildByName("lb")) lb->setColor(color_utils::letter_to_create_color().rgb());
}
