// Scroll views clip with the renderer's stencil, like clipping nodes, using their own viewport
// rectangle as the stencil.
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <limits>

#include "engine/core/engine.h"
#include "engine/input/touch.h"
#include "engine/render/renderer.h"

namespace engine::ui {
namespace {

// Scrolls by changing the y of one container node and clips its drawing to the viewport. Drags,
// keys and the wheel each work out a change of y and hand it to scrollBy(), where clampScroll()
// brings the result back into range. Children added from outside are passed on to container_, so
// they move with it. init() has to run before sizes are set or scrolling is asked for, because it
// creates container_.
constexpr float kLine = 0.1f, kPage = 0.9f;

}  // namespace

// The step grows with the viewport: at a height of 400, Up gives -40 and Page Down 360.
std::optional<float> keyScroll(const KeyEvent& event, float viewport) {
  constexpr float all = std::numeric_limits<float>::infinity();
  switch (event.key) {
    case Key::up:
      return -kLine * viewport;
    case Key::down:
      return kLine * viewport;
    case Key::pageUp:
      return -kPage * viewport;
    case Key::pageDown:
      return kPage * viewport;
    case Key::home:
      // Infinity spares this function the content height: scrollBy() adds it to y and
      // clampScroll() turns the result into the nearest bound.
      return -all;
    case Key::end:
      return all;
    default:
      return std::nullopt;
  }
}

// The sign is turned round so that a dy of 1 moves the same way as Up, by -40 for a viewport of
// 400.
float wheelScroll(const WheelEvent& event, float viewport) { return -event.dy * kLine * viewport; }

ScrollView* ScrollView::create() { return createObject<ScrollView>(); }

bool ScrollView::init() {
  container_ = Node::create();
  container_->setCascadeColorEnabled(true);
  addChild(container_);
  auto* listener = TouchListener::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](Touch* t) { return onBegan(t); };
  listener->onTouchMoved = [this](Touch* t) { onMoved(t); };
  Engine::get().getTouchDispatcher().addListener(listener, this);
  addKeyListener();
  return true;
}

void ScrollView::addKeyListener() {
  auto* keys = KeyListener::create();
  keys->onKeyPressed = [this](const KeyEvent& e) {
    std::optional<float> dy = keyScroll(e, getContentSize().height);
    if (dy) scrollBy(*dy);
    // A scrolling key counts as handled even when the container is already at its bound.
    return dy.has_value();
  };
  keys->onWheel = [this](const WheelEvent& e) {
    scrollBy(wheelScroll(e, getContentSize().height));
    return true;
  };
  Engine::get().getKeyDispatcher().addListener(keys, this);
}

void ScrollView::addChild(Node* child, int z) {
  // container_ itself must go to this node; without the exception, init() would add it to itself.
  if (container_ && child != container_)
    container_->addChild(child, z);
  else
    Node::addChild(child, z);
}

void ScrollView::setInnerContainerSize(const Size& size) {
  const Size& view = getContentSize();
  // Content smaller than the viewport is raised to it: 300 in a viewport of 400 becomes 400, which
  // leaves nothing to scroll.
  container_->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
  scrollToTop();
}

const Size& ScrollView::getInnerContainerSize() const { return container_->getContentSize(); }

void ScrollView::setContentSize(const Size& size) {
  Node::setContentSize(size);
  // The inner size is applied again so that it covers the new viewport, which also returns the
  // view to the top.
  if (container_) setInnerContainerSize(container_->getContentSize());
}

void ScrollView::scrollToTop() {
  container_->setPositionY(getContentSize().height - container_->getContentSize().height);
}

void ScrollView::scrollToBottom() { container_->setPositionY(0); }

void ScrollView::scrollBy(float dy) {
  container_->setPositionY(container_->getPositionY() + dy);
  clampScroll();
}

float ScrollView::getScrollY() const { return container_->getPositionY(); }

void ScrollView::clampScroll() {
  float lowest = getContentSize().height - container_->getContentSize().height;
  // For a viewport of 400 over 1000, lowest is -600, so a y of -630 becomes -600. The min() keeps
  // the lower bound from passing the upper one, which std::clamp does not allow.
  container_->setPositionY(std::clamp(container_->getPositionY(), std::min(lowest, 0.f), 0.f));
}

bool ScrollView::onBegan(Touch* touch) {
  Vec2 p = convertToNodeSpace(touch->getLocation());
  const Size& s = getContentSize();
  return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

void ScrollView::onMoved(Touch* touch) {
  // Both points are taken in the view's own space, so the content keeps up with the finger when
  // the view is scaled. The touch carries its previous point, so no drag state is kept here.
  float dy = convertToNodeSpace(touch->getLocation()).y - convertToNodeSpace(touch->getPreviousLocation()).y;
  scrollBy(dy);
}

void ScrollView::queueViewport(Renderer& renderer, const DrawState& state) const {
  const Size& s = getContentSize();
  const Vec2 corners[4] = {{0, 0}, {s.width, 0}, {0, s.height}, {s.width, s.height}};
  Vertex quad[4];
  for (int i = 0; i < 4; ++i) {
    // Transforming each corner separately keeps the stencil right for a rotated view too.
    Vec2 p = state.transform.apply(corners[i]);
    quad[i].x = p.x, quad[i].y = p.y;
  }
  renderer.addQuad(nullptr, BlendMode::alpha, quad);
}

void ScrollView::visit(Renderer& renderer, const DrawState& parent) {
  if (!isVisible()) return;
  DrawState self = childState(parent);
  // Leaving here, before beginClipStencil(), keeps the begin and end calls paired.
  if (isClippedAway(self)) return;
  renderer.beginClipStencil();
  queueViewport(renderer, self);
  renderer.beginClipContent();
  // Rows scrolled out of the viewport are not drawn at all.
  const Size& s = getContentSize();
  Rect area;
  // The parent's state is narrowed and passed, not self, because visit() expects the state of a
  // parent.
  Node::visit(renderer, clippedTo(parent, self.transform.applyRect({0, 0, s.width, s.height}), area));
  renderer.beginClipErase();
  // The same rectangle is queued again for the erase pass, so it covers just what the first one
  // marked.
  queueViewport(renderer, self);
  renderer.endClip();
}

}  // namespace engine::ui
