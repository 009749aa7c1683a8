// A menu: a container of touchable items; an item is activated when a touch that began on it is
// released on it.
#pragma once

#include <functional>

#include "engine/scene/node.h"

namespace engine {
class Touch;
class TouchListener;
}  // namespace engine

namespace engine::ui {

class MenuItem : public Node {
 public:
  using Callback = std::function<void(Object* sender)>;
  // An item calling back on activation; callers give it a content size and children.
  static MenuItem* create(Callback callback = {});
  bool init() override;

  void setCallback(Callback callback) { callback_ = std::move(callback); }
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }
  bool isSelected() const { return selected_; }
  // Called by the menu.
  virtual void selected() { selected_ = true; }
  virtual void unselected() { selected_ = false; }
  virtual void activate();
  void describe(NodeInfo& info) const override { info.enabled = enabled_; }

 private:
  Callback callback_;
  bool enabled_ = true, selected_ = false;
};

class Menu : public Node {
 public:
  // An empty menu at the origin; items are added as children.
  static Menu* create();
  bool init() override;
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }

 private:
  MenuItem* itemAt(Vec2 world) const;
  bool onBegan(Touch* touch);
  void onMoved(Touch* touch);
  void onEnded(Touch* touch, bool cancelled);

  RefPtr<MenuItem> selected_;
  bool enabled_ = true;
};

}  // namespace engine::ui
