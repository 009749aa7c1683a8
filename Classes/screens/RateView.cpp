// The rating prompt's layout. Sizes follow the layout rectangle's width so the dialog keeps its
// proportions on wide and squat screens.
#include "screens/RateView.h"

#include "Utils/Localization.h"
#include "Utils/color_utils.h"
#include "Utils/relayout_utils.h"
#include "engine/base/log.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/menu.h"
#include "services/IncentivizedReview.h"
#include "shell/GameConstants.h"
#include "shell/RoundedView.h"

using engine::Vec2;

namespace {

// The label is first made with empty dimensions so that its own height can be measured; that
// height is then kept while the width is set to the one asked for.
engine::Label* centredLabel(const std::string& text, float width) {
  auto* label = engine::Label::createWithTTF(text, FONT_MAIN_TTF, 25, {}, engine::TextHAlignment::center,
                                             engine::TextVAlignment::center);
  label->setAnchorPoint({0.5f, 0.5f});
  label->setDimensions(width, label->getContentSize().height);
  return label;
}

}  // namespace

// Only the veil, the touch handler and the keys are set up here. The visible parts wait for
// initOptions, because build() measures the content size the caller gives the prompt in between.
bool RateView::init() {
  if (!ZebBaseLayer::init(engine::Color4B{10, 10, 10, 0})) return false;
  addTouchHandler(true);
  addModalKeys([this](const engine::KeyEvent& e) {
    // Ignoring repeats keeps a Return or Escape still held down when the prompt opens from
    // answering it.
    if ((e.key != engine::Key::enter && e.key != engine::Key::escape) || e.repeat) return false;
    choose(e.key == engine::Key::enter);
    return true;
  });
  return true;
}

void RateView::initOptions(int) {
  own_.build(this, [this] { build(); });
}

void RateView::relayout() {
  ZebBaseLayer::relayout();
  own_.remove();
  own_.build(this, [this] { build(); });
}

// Buttons and keys both end here. Removal comes last because it may destroy the prompt, so nothing
// after it may touch a member.
void RateView::choose(bool accept) {
  if (accept) engine::log("accepted");
  IncentivizedReview::getInstance()->userChoseOption(accept);
  removeFromParent();
}

void RateView::build() {
  const engine::Size size = getContentSize();
  const float cw = size.width, ch = size.height;
  const float x0 = layoutRect.origin.x, W = layoutRect.size.width, H = layoutRect.size.height;

  // The backdrop spans the whole content size, not just the layout rectangle, and is added first
  // so that the rest draws over it.
  addChild(engine::ColorLayer::create(color_utils::notification_bg(), cw, ch));
  for (int i = 0; i < 5; ++i) {
    auto* star = engine::Sprite::createWithSpriteFrameName("star_rating.png");
    // The centres fall at 0.3, 0.4, 0.5, 0.6 and 0.7 of the layout width, which puts the third
    // star in the middle; at 0.07 wide, neighbours are 0.03 apart.
    star->setPosition(x0 + (0.3f + 0.1f * i) * W, 0.6f * H);
    float fw = star->getContentSize().width;
    // The test avoids a division by zero when the frame has no width.
    if (fw > 0) star->setScale(0.07f * W / fw);
    addChild(star, 1);
  }
  auto* question = centredLabel(Localization::getInstance()->localize("RATE_US_TEXT"), 0.6f * W);
  question->setPosition(0.5f * cw, 0.53f * H);
  addChild(question);

  auto* menu = engine::ui::Menu::create();
  // The menu starts at the layout rectangle's left edge, so the items' x values are offsets within
  // it. Items 0.408 wide centred at 0.28 and 0.72 span 0.076 to 0.484 and 0.516 to 0.924.
  menu->setPosition(x0, 0.3f * H);
  menu->addChild(makeItem("IR_NO", color_utils::negative_reaction(), {0.28f * W, 0.044f * W}, false));
  menu->addChild(makeItem("IR_YES", color_utils::positive_reaction(), {0.72f * W, 0.044f * W}, true));
  addChild(menu);
}

engine::Node* RateView::makeItem(const char* textKey, engine::Color4B color, Vec2 at, bool accept) {
  const float W = layoutRect.size.width;
  // Both sides derive from the width, so a button keeps its shape whatever the height of the
  // screen.
  const engine::Size itemSize{0.408f * W, 0.087f * W};
  auto* item = engine::ui::MenuItem::create([this, accept](engine::Object*) { choose(accept); });
  item->setName(accept ? "yes" : "no");
  item->setContentSize(itemSize);
  item->setAnchorPoint({0.5f, 0.5f});
  item->setPosition(at);
  const Vec2 centre{itemSize.width / 2, itemSize.height / 2};
  auto* panel = RoundedView::create(4, itemSize, engine::Color4F(color));
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(centre);
  item->addChild(panel);
  auto* label = centredLabel(Localization::getInstance()->localize(textKey), 0.8f * itemSize.width);
  label->setPosition(centre);
  engine::Color4B text = color_utils::letter_bg();
  // Only the colour is taken from letter_bg; the alpha is forced to 255 to keep the text opaque.
  label->setTextColor({text.r, text.g, text.b, 255});
  item->addChild(label);
  return item;
}
