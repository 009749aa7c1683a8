// The common base of every full-screen layer: a colour layer over the visible screen, the layout
// rectangle screens arrange their content in, and a touch handler that swallows every touch.
#pragma once

#include "engine/nodes/color_layer.h"

namespace engine {
class Scene;
}

class ZebBaseLayer : public engine::ColorLayer {
 public:
  // The area subclasses lay out in, in the layer's coordinates; fixed by init(color).
  engine::Rect layoutRect;

  using engine::ColorLayer::init;
  // Covers the visible size with color and computes layoutRect; false when the layer cannot initialise.
  virtual bool init(const engine::Color4B& color);
  // Called when a touch ends outside the content rectangle centred in the visible size.
  virtual void clicked() {}
  // Registers the swallowing touch listener; claimOutside claims touches outside the visible area too.
  void addTouchHandler(bool claimOutside);

  // A new scene holding layer; when layer is nullptr (it could not initialise) the scene is empty
  // and "<what> could not be built" is logged.
  static engine::Scene* sceneWith(ZebBaseLayer* layer, const char* what);

  // The layout rectangle for a visible size: a centred column of at most 3:2 (landscape) or at
  // least 1:1.6 (portrait) over the full height.
  static engine::Rect computeLayoutRect(const engine::Size& visible);
};
