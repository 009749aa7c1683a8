// A rounded-rectangle panel: a clipping node whose stencil is the rounded shape, filled with a
// colour, clipping whatever is added to it.
#pragma once

#include "engine/nodes/clipping_node.h"

class RoundedView : public engine::ClippingNode {
 public:
  // A panel of corner radius, size and colour (0..1 channels); nullptr when it cannot initialise.
  static RoundedView* create(float radius, engine::Size size, engine::Color4F color);
  // Builds the stencil, the fill and the content size.
  void initOptions(float radius, engine::Size size, engine::Color4F color);
};
