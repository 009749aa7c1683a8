// Filled shapes (rectangles, circles, triangles, polygons) and lines, kept as triangles in the
// node's space and drawn in one batch.
#pragma once

#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

class DrawNode : public Node {
 public:
  // An empty draw node; lineWidth is the width of lines drawn with drawLine.
  static DrawNode* create(float lineWidth = 2);
  bool init() override { return true; }

  // The rectangle between two corners.
  void drawSolidRect(Vec2 origin, Vec2 destination, const Color4F& color);
  // A circle of `segments` sides starting at `angle` radians; scaleX/Y stretch it.
  void drawSolidCircle(Vec2 center, float radius, float angle, unsigned segments, const Color4F& color,
                       float scaleX = 1, float scaleY = 1);
  void drawTriangle(Vec2 a, Vec2 b, Vec2 c, const Color4F& color);
  // A straight line of the node's line width.
  void drawLine(Vec2 from, Vec2 to, const Color4F& color);
  void clear();
  void setLineWidth(float w) { lineWidth_ = w; }
  float getLineWidth() const { return lineWidth_; }
  // Triangles held (three points each), for tests and hit checks.
  size_t getTriangleCount() const { return points_.size() / 3; }

  void draw(Renderer& renderer, const DrawState& state) override;

 protected:
  Rect getOwnDrawBounds() const override;

 private:
  void addTriangle(Vec2 a, Vec2 b, Vec2 c, const Color4F& color);

  std::vector<Vec2> points_;
  std::vector<Color4F> colors_;
  float lineWidth_ = 2;
  std::vector<Vertex> scratch_;
  std::vector<uint16_t> indexScratch_;
};

}  // namespace engine
