// Menus hit-test their items from the front-most child back, each within its own content rectangle.
#include "engine/ui/menu.h"

#include "engine/core/engine.h"
#include "engine/input/touch.h"
#include "engine/ui/push_button.h"

namespace engine::ui {

// Lets a touch pick one item of a menu and call back for it. Menu::init() registers a listener
// whose handlers share selected_: the start of a touch sets it, a move changes it to whatever item
// lies under the finger, and the end takes it away. The item activated is therefore the one under
// the finger at the release, even after sliding there from another.
MenuItem* MenuItem::create(Callback callback) {
  auto* item = createObject<MenuItem>();
  item->setCallback(std::move(callback));
  return item;
}

bool MenuItem::init() {
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

void MenuItem::activate() {
  // The callback may remove the item from its menu; this reference keeps it alive until the call
  // returns.
  RefPtr<MenuItem> keep(this);
  if (enabled_ && callback_) callback_(this);
}

Menu* Menu::create() { return createObject<Menu>(); }

bool Menu::init() {
  auto* listener = TouchListener::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](Touch* t) { return onBegan(t); };
  listener->onTouchMoved = [this](Touch* t) { onMoved(t); };
  listener->onTouchEnded = [this](Touch* t) { onEnded(t, false); };
  listener->onTouchCancelled = [this](Touch* t) { onEnded(t, true); };
  Engine::get().getTouchDispatcher().addListener(listener, this);
  return true;
}

MenuItem* Menu::itemAt(Vec2 world) const {
  const auto& kids = getChildren();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    // A hidden or disabled item is passed over, so one lying behind it can still take the touch.
    if (!item || !item->isVisible() || !item->isEnabled()) continue;
    Vec2 p = item->convertToNodeSpace(world);
    const Size& s = item->getContentSize();
    if (p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height && insideClippingAncestors(item, world))
      return item;
  }
  return nullptr;
}

bool Menu::onBegan(Touch* touch) {
  // While an item is selected, a further touch is refused.
  if (!enabled_ || selected_) return false;
  selected_ = itemAt(touch->getLocation());
  if (!selected_) return false;
  selected_->selected();
  return true;
}

void Menu::onMoved(Touch* touch) {
  MenuItem* now = itemAt(touch->getLocation());
  if (now == selected_.get()) return;
  if (selected_) selected_->unselected();
  selected_ = now;
  if (selected_) selected_->selected();
}

void Menu::onEnded(Touch* touch, bool cancelled) {
  RefPtr<MenuItem> item = std::move(selected_);
  if (!item) return;
  // The item leaves its selected state before the callback runs.
  item->unselected();
  if (!cancelled && itemAt(touch->getLocation()) == item.get()) item->activate();
}

}  // namespace engine::ui
