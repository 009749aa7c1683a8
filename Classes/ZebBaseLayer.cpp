// The base layer's layout rectangle and touch handling.
#include "ZebBaseLayer.h"

#include "engine/base/log.h"
#include "engine/input/touch.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

using engine::Engine;
using engine::Rect;
using engine::Size;
using engine::Touch;

// Limits only the width; the height is kept in full. A 1000 x 500 screen has ratio 2, above 1.5,
// so the column is 750 wide and starts at x = 125; 700 x 500 is used whole.
Rect ZebBaseLayer::computeLayoutRect(const Size& visible) {
  float w = visible.width, h = visible.height;
  if (w > h) {
    if (w / h > 1.5f) return {(w - 1.5f * h) / 2, 0, 1.5f * h, h};
    return {0, 0, w, h};
  }
  // A square screen lands here too, since only w > h counts as landscape: 800 x 800 gives a column
  // 500 wide from x = 150.
  if (static_cast<double>(h) / static_cast<double>(w) < 1.6) return {(w - h / 1.6f) / 2, 0, h / 1.6f, h};
  return {0, 0, w, h};
}

bool ZebBaseLayer::init(const engine::Color4B& color) {
  Size visible = Engine::get().getVisibleSize();
  if (!initWithColor(color, visible.width, visible.height)) return false;
  layoutRect = computeLayoutRect(visible);
  return true;
}

void ZebBaseLayer::addTouchHandler(bool claimOutside) {
  auto* listener = engine::TouchListener::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [claimOutside](Touch* touch) {
    Engine& e = Engine::get();
    Rect screen{e.getVisibleOrigin(), e.getVisibleSize()};
    return screen.containsPoint(touch->getLocation()) || claimOutside;
  };
  listener->onTouchEnded = [this](Touch* touch) {
    // Both sizes are read when the touch ends, so a layer that resized its content after
    // registering is tested against its current size.
    Size visible = Engine::get().getVisibleSize();
    const Size& content = getContentSize();
    Rect centred{(visible.width - content.width) / 2, (visible.height - content.height) / 2, content.width,
                 content.height};
    if (!centred.containsPoint(touch->getLocation())) clicked();
  };
  Engine::get().getTouchDispatcher().addListener(listener, this);
}

// Takes a null layer so that callers can pass a create() result unchecked.
engine::Scene* ZebBaseLayer::sceneWith(ZebBaseLayer* layer, const char* what) {
  engine::Scene* scene = engine::Scene::create();
  if (layer)
    scene->addChild(layer);
  else
    engine::log("%s could not be built", what);
  return scene;
}
