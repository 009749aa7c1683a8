// One row of the level design screen. The three buttons sit at the right end, one row-height
// apart; the marked one shows "1".
#include "play/WordComponent.h"

#include "engine/nodes/color_layer.h"
#include "engine/nodes/label.h"
#include "engine/ui/push_button.h"

using namespace engine;
using engine::ui::PushButton;
using engine::ui::TouchEventType;

namespace {

constexpr const char* kButtonImage = "green.png";
constexpr float kLabelSize = 25, kTitleSize = 30;

}  // namespace

void WordComponent::initObject(const std::string& text) {
  state = kOut;
  word = text;
  const Size s = getContentSize();
  addChild(ColorLayer::create(Color4B{40, 40, 40, 40}, s.width, s.height));
  Label* label =
      Label::createWithSystemFont(word, "sans", kLabelSize, {}, TextHAlignment::left, TextVAlignment::center);
  label->setAnchorPoint({0, 0.5f});
  label->setPosition(3, 0.5f * s.height);
  addChild(label);
  addButton(kIn, s.width - 2.5f * s.height);
  addButton(kWhite, s.width - 1.5f * s.height);
  addButton(kOut, s.width - 0.5f * s.height);
  showState();
}

void WordComponent::setState(int32_t s) {
  state = s;
  showState();
}

void WordComponent::addButton(int32_t forState, float x) {
  PushButton* button = PushButton::create(kButtonImage, "", "", ui::ImageSource::file);
  button->setName(kButtonNames[forState]);
  button->setTitleFontSize(kTitleSize);
  const float h = getContentSize().height;
  const float imageHeight = button->getContentSize().height;
  // A missing image has no height; scaling by it would poison the transform.
  if (imageHeight > 0) button->setScale(0.9f * h / imageHeight);
  button->setPosition(x, 0.5f * h);
  button->addTouchEventListener([this, forState](Object*, TouchEventType type) {
    if (type == TouchEventType::ended) setState(forState);
  });
  addChild(button);
}

void WordComponent::showState() {
  for (int32_t s = kIn; s <= kOut; ++s) {
    if (auto* button = getChildByName<PushButton>(kButtonNames[s]))
      button->setTitleText(s == state ? "1" : "0");
  }
}
