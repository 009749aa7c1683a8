// A vertical scroll view: a viewport of the node's content size over an inner container that
// the player drags up and down within its bounds, or moves with the arrow keys, Page Up and Page
// Down, Home and End and the mouse wheel. What is outside the viewport is clipped.
#pragma once

#include <optional>

#include "engine/input/keyboard.h"
#include "engine/scene/node.h"

namespace engine {
class Touch;
}

namespace engine::ui {

// How far a key moves a list whose viewport is `viewport` high, as a change of its inner
// container's y (above 0 shows what lies further down): a tenth of the viewport for Up and Down,
// nine tenths for Page Up and Page Down, all the way for Home and End; none for other keys.
std::optional<float> keyScroll(const KeyEvent& event, float viewport);
// The same for a turn of the mouse wheel: a tenth of the viewport per notch, up when turned away.
float wheelScroll(const WheelEvent& event, float viewport);

class ScrollView : public Node {
 public:
  // An empty scroll view; give it a content size (the viewport) and an inner container size.
  static ScrollView* create();
  bool init() override;

  // The scrolled area; never smaller than the viewport. Scrolls to the top.
  void setInnerContainerSize(const Size& size);
  const Size& getInnerContainerSize() const;
  // The node that holds the content; children added to the scroll view go into it.
  Node* getInnerContainer() const { return container_; }
  using Node::addChild;
  void addChild(Node* child, int z) override;
  void setContentSize(const Size& size) override;
  // Scrolling by code; the container's y runs from viewport height - inner height (top) to 0 (bottom).
  void scrollToTop();
  void scrollToBottom();
  void scrollBy(float dy);
  float getScrollY() const;

  void visit(Renderer& renderer, const DrawState& parent) override;

 private:
  void clampScroll();
  bool onBegan(Touch* touch);
  void onMoved(Touch* touch);
  void addKeyListener();
  void queueViewport(Renderer& renderer, const DrawState& state) const;

  Node* container_ = nullptr;
};

}  // namespace engine::ui
