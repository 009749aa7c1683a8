// Colour layers: one untextured quad.
#include "engine/nodes/color_layer.h"

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace engine {

// Builds a solid rectangle as a node and queues it as a single quad. Both factories end in
// initWithColor, which splits the given colour into node colour and opacity; draw then takes both
// from the DrawState it is handed.
ColorLayer* ColorLayer::create(const Color4B& color) {
  Size s = Engine::get().getVisibleSize();
  return create(color, s.width, s.height);
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
  auto* layer = new ColorLayer();
  if (!layer->initWithColor(color, width, height)) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool ColorLayer::initWithColor(const Color4B& color, float width, float height) {
  // A size of zero is accepted here, and draw skips the layer.
  if (width < 0 || height < 0) return false;
  setColor(color.rgb());
  // The alpha is the background's own: a translucent screen or veil must not fade what stands on it.
  setOpacity(color.a);
  setCascadeOpacityEnabled(false);
  setContentSize({width, height});
  return true;
}

void ColorLayer::draw(Renderer& renderer, const DrawState& state) {
  const Size& s = getContentSize();
  if (s.width <= 0 || s.height <= 0 || state.opacity <= 0) return;
  // Lower left, lower right, upper left, upper right: the corner order the particle quads also
  // use.
  const Vec2 corners[4] = {{0, 0}, {s.width, 0}, {0, s.height}, {s.width, s.height}};
  Vertex quad[4];
  for (int i = 0; i < 4; ++i) {
    premultiply(quad[i], state.color, state.opacity);
    Vec2 p = state.transform.apply(corners[i]);
    quad[i].x = p.x, quad[i].y = p.y;
  }
  renderer.addQuad(nullptr, BlendMode::alpha, quad);
}

}  // namespace engine
