// A rectangle filled with one colour; its alpha becomes the node's opacity.
#pragma once

#include "engine/scene/node.h"

namespace engine {

class ColorLayer : public Node {
 public:
  // A layer of that colour covering the visible size.
  static ColorLayer* create(const Color4B& color);
  // A layer of that colour and size.
  static ColorLayer* create(const Color4B& color, float width, float height);

  // Sets colour, opacity and size; false for a negative size.
  virtual bool initWithColor(const Color4B& color, float width, float height);
  void draw(Renderer& renderer, const DrawState& state) override;
};

}  // namespace engine
