// The message panel's look and slide, both measured on the visible size and the layout width of
// the screen it slides over.
#include "play/MessagePanel.h"

#include "Utils/color_utils.h"
#include "Utils/relayout_utils.h"
#include "engine/action/actions.h"
#include "engine/core/engine.h"
#include "engine/nodes/label.h"
#include "shell/GameConstants.h"
#include "shell/ZebBaseLayer.h"

using namespace engine;

namespace {

// The game screen's unit of length, which the message is measured in.
float layoutWidth() {
  return ZebBaseLayer::computeLayoutRect(Engine::get().getVisibleSize(), ZebBaseLayer::safeAreaInsets())
      .size.width;
}

}  // namespace

// The text must be stored before build, which reads it for the label; relayout later builds from
// the same copy.
MessagePanel* MessagePanel::create(const std::string& text) {
  auto* panel = createObject<MessagePanel>();
  if (!panel) return nullptr;
  panel->setName(kName);
  panel->text_ = text;
  panel->build();
  panel->slide(0);
  return panel;
}

void MessagePanel::relayout() {
  // Read before the action is stopped, since a stopped slide has no elapsed time left to find.
  // With no slide running this is empty, and the panel is rebuilt without starting one.
  const std::optional<float> elapsed = relayout_utils::elapsedOf(this, kSlideTag);
  stopActionByTag(kSlideTag);
  removeAllChildren();
  build();
  if (elapsed) slide(*elapsed);
}

void MessagePanel::build() {
  const float w = layoutWidth();
  // For a layout width of 400 the panel is 380 by 80 and its text wraps at 360, which leaves 10 on
  // either side.
  initOptions(10, {0.95f * w, 0.2f * w}, Color4F(color_utils::notification_bg()));
  setAnchorPoint({0.5f, 1});
  Label* label = Label::createWithTTF(text_, FONT_MAIN_TTF, 25, Size{0.9f * w, 0}, TextHAlignment::center,
                                      TextVAlignment::center);
  label->setAnchorPoint({0.5f, 0.5f});
  label->setTextColor(color_utils::neutral_reaction());
  label->setPosition(0.5f * getContentSize().width, 0.5f * getContentSize().height);
  addChild(label);
}

void MessagePanel::slide(float elapsed) {
  const Size s = Engine::get().getVisibleSize();
  const Vec2 out{0.5f * s.width, 1.1f * s.height};
  // MoveTo starts from wherever the node stands, so the panel goes back to the outer point even
  // when the slide resumes midway.
  setPosition(out);
  // The whole run lasts 2.4 seconds: an elapsed time of 1 falls in the stay.
  relayout_utils::runFrom(
      this,
      Sequence::create(MoveTo::create(0.2f, {0.5f * s.width, s.height - 3}), DelayTime::create(2),
                       MoveTo::create(0.2f, out), RemoveSelf::create()),
      kSlideTag, elapsed);
}
