// The base layer's layout rectangle and touch handling.
#include "shell/ZebBaseLayer.h"

#include "Utils/layout_utils.h"

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/input/touch.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/view.h"
#include "engine/scene/scene.h"
#include "engine/ui/push_button.h"

using engine::Engine;
using engine::Rect;
using engine::Size;
using engine::Touch;

Rect ZebBaseLayer::computeLayoutArea(const Size& visible, const engine::Insets& insets) {
  // Content keeps clear of what the system draws over the frame's edges.
  const Rect safe = layout_utils::insetRect({0, 0, visible.width, visible.height}, insets);
  // Laid out from the width, a wider screen would stack the grid, the wheel and the buttons higher
  // than it is tall; a 3:4 column is the widest shape the layout fits.
  const float w = layout_utils::columnWidth(safe.size);
  // Centres the column between the side insets and keeps the full safe height. With no insets,
  // 1200x960 gives a 720 wide column at x = 240; when the column is as wide as the safe area, the
  // offset is 0.
  return {safe.origin.x + (safe.size.width - w) / 2, safe.origin.y, w, safe.size.height};
}

Rect ZebBaseLayer::computeLayoutRect(const Size& visible, const engine::Insets& insets) {
  const Rect area = computeLayoutArea(visible, insets);
  const float x = area.origin.x, y = area.origin.y, w = area.size.width, h = area.size.height;
  // Too squat an area is narrowed, never shortened: 720x960 has ratio 1.33, so the width becomes
  // 960 / 1.6 = 600, moved in by 60 on each side. 540x960 has ratio 1.78 and is returned whole.
  if (static_cast<double>(h) / static_cast<double>(w) < 1.6) return {x + (w - h / 1.6f) / 2, y, h / 1.6f, h};
  return area;
}

bool ZebBaseLayer::init(const engine::Color4B& color) {
  Size visible = Engine::get().getVisibleSize();
  if (!initWithColor(color, visible.width, visible.height)) return false;
  ZebBaseLayer::relayout();  // the base's own: a subclass has nothing built yet to lay out
  return true;
}

// Both rectangles come from one reading of the visible size and insets, so they agree with each
// other. An override needs this run first, before it places anything by layoutArea or layoutRect.
void ZebBaseLayer::relayout() {
  const Size visible = Engine::get().getVisibleSize();
  setContentSize(visible);
  const engine::Insets insets = safeAreaInsets();
  layoutArea = computeLayoutArea(visible, insets);
  layoutRect = computeLayoutRect(visible, insets);
}

engine::Insets ZebBaseLayer::safeAreaInsets() {
  const engine::View* view = Engine::get().getView();
  return view ? view->getSafeAreaInsetsInDesign() : engine::Insets{};
}

void ZebBaseLayer::addTouchHandler(bool claimOutside) {
  auto* listener = engine::TouchListener::create();
  listener->setSwallowTouches(true);
  // Claiming the touch here is what brings its end to onTouchEnded.
  listener->onTouchBegan = [claimOutside](Touch* touch) {
    Engine& e = Engine::get();
    Rect screen{e.getVisibleOrigin(), e.getVisibleSize()};
    return screen.containsPoint(touch->getLocation()) || claimOutside;
  };
  // Only the end point counts: a touch that starts on the content and is released beside it still
  // calls clicked(). The content size is read at that moment, so a later resize is respected. With
  // 400x600 content in a 540x960 view the rectangle spans x 70 to 470 and y 180 to 780; content as
  // large as the view leaves no margin to click.
  listener->onTouchEnded = [this](Touch* touch) {
    Size visible = Engine::get().getVisibleSize();
    const Size& content = getContentSize();
    Rect centred{(visible.width - content.width) / 2, (visible.height - content.height) / 2, content.width,
                 content.height};
    if (!centred.containsPoint(touch->getLocation())) clicked();
  };
  Engine::get().getTouchDispatcher().addListener(listener, this);
}

void ZebBaseLayer::addModalKeys(std::function<bool(const engine::KeyEvent&)> handler) {
  auto* listener = engine::KeyListener::create();
  listener->setModal(true);
  listener->onKeyPressed = std::move(handler);
  Engine::get().getKeyDispatcher().addListener(listener, this);
}

engine::Scene* ZebBaseLayer::sceneWith(ZebBaseLayer* layer, const char* what) {
  engine::Scene* scene = engine::Scene::create();
  if (layer)
    scene->addChild(layer);
  else
    engine::log("%s could not be built", what);
  return scene;
}

void ZebBaseLayer::addCloseButton(engine::Sprite* popup, std::function<void()> onClose) {
  using engine::ui::PushButton;
  using engine::ui::TouchEventType;
  // The button is a child of the popup, so it is sized and placed in the popup's own unscaled
  // coordinates.
  const Size b = popup->getContentSize();
  PushButton* close = PushButton::create("btn_close_new.png", "btn_close_new.png", "btn_close_new.png");
  close->setName(kCloseName);
  close->setPressedActionEnabled(true);
  close->setScale(layout_utils::fitScale(0.1f * b.width, close->getContentSize().width));
  // With this anchor the button's top right corner, not its centre, lands on the popup's corner,
  // so the button lies inside the popup.
  close->setAnchorPoint({1, 1});
  close->setPosition(b.width, b.height);
  close->addTouchEventListener([onClose = std::move(onClose)](engine::Object*, TouchEventType type) {
    // The listener hears the other stages of a press too; without this test onClose could run more
    // than once per press.
    if (type == TouchEventType::ended) onClose();
  });
  popup->addChild(close);
}
