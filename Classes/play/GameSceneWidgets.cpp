// Building blocks of the game screen.
#include "play/GameSceneWidgets.h"

#include "Utils/Localization.h"
#include "shell/GameConstants.h"

using engine::ui::PushButton;

namespace widgets {

// The one frame serves every state, so with zoomOnPress off nothing in the picture answers a
// press.
PushButton* imageButton(const std::string& frame, bool zoomOnPress) {
  PushButton* button = PushButton::create(frame, frame, frame);
  button->setPressedActionEnabled(zoomOnPress);
  return button;
}

void scaleToWidth(engine::Node* node, float width) {
  // The content size is the unscaled one, so a second call sets the scale afresh: 200 wide asked
  // to be 50 gives 0.25 each time.
  float own = node->getContentSize().width;
  if (own > 0) node->setScale(width / own);
}

void scaleToHeight(engine::Node* node, float height) {
  float own = node->getContentSize().height;
  if (own > 0) node->setScale(height / own);
}

void addTitleBelow(PushButton* button, const std::string& key) {
  button->setTitleText(Localization::getInstance()->localize(key));
  button->setTitleFontName(FONT_MAIN_TTF);
  button->setTitleFontSize(20);
  engine::Label* title = button->getTitleLabel();
  title->setAlignment(engine::TextHAlignment::center, engine::TextVAlignment::center);
  // Measured from the button's bottom edge: a button 100 high puts the title at y = -7.
  title->setPositionY(-0.07f * button->getContentSize().height);
  title->setWidth(button->getContentSize().width);
}

void onTouchEnded(PushButton* button, std::function<void()> action) {
  // The listener keeps the action, so whatever it captures must stay valid as long as the button
  // can be touched.
  button->addTouchEventListener(
      [action = std::move(action)](engine::Object*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ended) action();
      });
}

}  // namespace widgets
