// The rounded panel: three rectangles and four corner circles make the stencil; a colour layer
// below every other child fills it.
#include "shell/RoundedView.h"

#include <climits>

#include "engine/nodes/color_layer.h"
#include "engine/nodes/draw_node.h"

using engine::Color4F;
using engine::Size;
using engine::Vec2;

RoundedView* RoundedView::create(float radius, Size size, Color4F color) {
  auto* view = engine::createObject<RoundedView>();
  if (view) view->initOptions(radius, size, color);
  return view;
}

void RoundedView::initOptions(float radius, Size size, Color4F color) {
  const float r = radius, w = size.width, h = size.height;
  auto* shape = engine::DrawNode::create(2);
  shape->drawSolidRect({r, 0}, {w - r, h}, color);
  shape->drawSolidRect({0, r}, {r, h - r}, color);
  shape->drawSolidRect({w - r, r}, {w, h - r}, color);
  for (Vec2 c : {Vec2{r, r}, Vec2{w - r, r}, Vec2{w - r, h - r}, Vec2{r, h - r}})
    shape->drawSolidCircle(c, r, 0, 120, color);
  setStencil(shape);
  addChild(engine::ColorLayer::create(engine::toColor4B(color), w, h), INT_MIN);
  setContentSize(size);
}
