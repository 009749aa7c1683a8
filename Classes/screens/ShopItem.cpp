// Pack tile layout, in fractions of the tile's content size.
#include "screens/ShopItem.h"

#include "Utils/Localization.h"
#include "Utils/coin_packs.h"
#include "engine/nodes/label.h"
#include "shell/GameConstants.h"

namespace {

// Scales node so that `length` (its width or height) becomes `target`; an empty node stays as it is.
void scaleTo(engine::Node* node, float length, float target) {
  if (length > 0) node->setScale(target / length);
}

// The centre anchor lets a label be placed by its middle and stay there when scaled.
engine::Label* ttfLabel(const std::string& text, const char* font, float size) {
  auto* label = engine::Label::createWithTTF(text, font, size);
  label->setAnchorPoint({0.5f, 0.5f});
  return label;
}

}  // namespace

// Touches reach onBuy unfiltered, unlike in the other screens' listeners, so the handler itself
// must pick the touch phase it acts on.
void ShopItem::initOptions(const std::string& creditText, const std::string& priceText, int productNumber,
                           engine::ui::PushButton::TouchCallback onBuy) {
  const engine::Size size = getContentSize();
  const float cw = size.width, ch = size.height;

  // The pack may be null for a number the table does not hold. Both uses test for that, and such a
  // tile still gets its credits and buy button, but no ribbon.
  const coin_packs::Pack* pack = coin_packs::byNumber(productNumber);
  auto* image = engine::Sprite::createWithSpriteFrameName(pack ? pack->image : "");
  scaleTo(image, image->getContentSize().width, cw);
  image->setPosition(0.5f * cw, 0.5f * ch);
  addChild(image);

  auto* credits = ttfLabel("+" + creditText, FONT_MAIN_TTF, 100);
  credits->setName("credits");
  credits->setPosition(0.5f * cw, 0.9f * ch);
  // Scaling by height makes the text's size follow the tile rather than the font size: on a tile
  // 200 high, a label 120 high is scaled by 36 / 120 = 0.3. The width is not limited, so a long
  // amount runs wider.
  scaleTo(credits, credits->getContentSize().height, 0.18f * ch);
  addChild(credits);

  auto* buy = engine::ui::PushButton::create("btn_buy.png", "btn_buy.png", "btn_buy.png");
  buy->setName("buy");
  scaleTo(buy, buy->getContentSize().width, 0.9f * cw);
  buy->setTitleFontName(FONT_DISPLAY_TTF);
  buy->setTitleFontSize(25);
  buy->setTitleText(priceText);
  buy->setTitleColor({0, 0, 0});
  // The tag lets one handler shared by several tiles tell which pack was pressed.
  buy->setTag(productNumber);
  buy->addTouchEventListener(std::move(onBuy));
  buy->setAnchorPoint({0.5f, 0.5f});
  buy->setPressedActionEnabled(true);
  buy->setPosition(0.5f * cw, 0.15f * ch);
  addChild(buy);

  if (pack && pack->hot) addRibbon();
}

void ShopItem::addRibbon() {
  const engine::Size size = getContentSize();
  auto* ribbon = engine::Sprite::createWithSpriteFrameName("btn_buy_hot.png");
  ribbon->setName("ribbon");
  // Anchored by its top edge at 0.02 of the tile's height, the ribbon hangs down past the tile's
  // bottom edge.
  ribbon->setAnchorPoint({0.5f, 1});
  ribbon->setPosition(0.5f * size.width, 0.02f * size.height);
  scaleTo(ribbon, ribbon->getContentSize().width, 0.76f * size.width);
  addChild(ribbon);

  // The unscaled size is the right measure here, since the label is the ribbon's child and
  // inherits its scale.
  const engine::Size rs = ribbon->getContentSize();
  auto* hot = ttfLabel(Localization::getInstance()->localize("STORE_HOT"), FONT_DISPLAY_TTF, 50);
  // This replaces the centre anchor from ttfLabel and lifts the text by 0.2 of its height above
  // the ribbon's middle.
  hot->setAnchorPoint({0.5f, 0.3f});
  hot->setPosition(rs.width * 0.5f, rs.height * 0.5f);
  scaleTo(hot, hot->getContentSize().height, 0.8f * rs.height);
  ribbon->addChild(hot);
}
