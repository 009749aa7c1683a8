// Draw nodes. Shapes with no area (a circle of radius 0, a rectangle of width 0) add nothing.
#include "engine/nodes/draw_node.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Turns shapes into a flat list of triangles and queues them in batches. Every shape ends in
// addTriangle, which appends three points and one colour, so the colour of point i is at i / 3;
// clear empties both lists together to keep that pairing. The points stay in node space, and draw
// transforms and tints them again on each call.
DrawNode* DrawNode::create(float lineWidth) {
  auto* node = createObject<DrawNode>();
  node->setLineWidth(lineWidth);
  return node;
}

void DrawNode::addTriangle(Vec2 a, Vec2 b, Vec2 c, const Color4F& color) {
  // Twice the signed area. It is 0 when the corners lie on one line, and either winding is
  // accepted; infinite or NaN corners are dropped here before they can reach the bounds or the
  // renderer.
  float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  if (area == 0 || !std::isfinite(area)) return;
  points_.insert(points_.end(), {a, b, c});
  colors_.push_back(color);
  changedContent();
}

void DrawNode::drawSolidRect(Vec2 origin, Vec2 destination, const Color4F& color) {
  Vec2 b{destination.x, origin.y}, d{origin.x, destination.y};
  addTriangle(origin, b, destination, color);
  addTriangle(origin, destination, d, color);
}

void DrawNode::drawSolidCircle(Vec2 center, float radius, float angle, unsigned segments,
                               const Color4F& color, float scaleX, float scaleY) {
  if (radius <= 0 || segments < 3) return;
  const float step = 2 * static_cast<float>(M_PI) / static_cast<float>(segments);
  auto at = [&](unsigned i) {
    float t = angle + step * static_cast<float>(i);
    return Vec2{center.x + radius * std::cos(t) * scaleX, center.y + radius * std::sin(t) * scaleY};
  };
  // The last slice ends at at(segments), a full turn past the start, which closes the circle.
  for (unsigned i = 0; i < segments; ++i) addTriangle(center, at(i), at(i + 1), color);
}

void DrawNode::drawTriangle(Vec2 a, Vec2 b, Vec2 c, const Color4F& color) { addTriangle(a, b, c, color); }

void DrawNode::drawLine(Vec2 from, Vec2 to, const Color4F& color) {
  Vec2 d = to - from;
  float len = d.length();
  if (len == 0) return;
  // Sideways offset of half the line width. From (0,0) to (10,0) with width 2, n is (0,1), so the
  // quad spans y from -1 to 1. The width is baked in here, and a later setLineWidth leaves this
  // line as it is.
  Vec2 n = Vec2{-d.y, d.x} * (lineWidth_ / 2 / len);
  addTriangle(from - n, to - n, to + n, color);
  addTriangle(from - n, to + n, from + n, color);
}

void DrawNode::clear() {
  if (points_.empty()) return;
  points_.clear();
  colors_.clear();
  changedContent();
}

Rect DrawNode::getOwnDrawBounds() const {
  Rect r = Node::getOwnDrawBounds();
  if (points_.empty()) return r;
  float x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
  for (Vec2 p : points_) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void DrawNode::draw(Renderer& renderer, const DrawState& state) {
  if (points_.empty() || state.opacity <= 0) return;
  // Batches of at most 65535 vertices, whole triangles each.
  const size_t maxPoints = 65535 / 3 * 3;
  for (size_t start = 0; start < points_.size(); start += maxPoints) {
    size_t count = std::min(maxPoints, points_.size() - start);
    scratch_.resize(count);
    indexScratch_.resize(count);
    for (size_t i = 0; i < count; ++i) {
      const Color4F& c = colors_[(start + i) / 3];
      // Adding 0.5 rounds to the nearest byte: 0.5 of 255 gives 128.
      Color3B rgb{static_cast<uint8_t>(c.r * state.color.r + 0.5f),
                  static_cast<uint8_t>(c.g * state.color.g + 0.5f),
                  static_cast<uint8_t>(c.b * state.color.b + 0.5f)};
      premultiply(scratch_[i], rgb, c.a * state.opacity);
      Vec2 p = state.transform.apply(points_[start + i]);
      scratch_[i].x = p.x, scratch_[i].y = p.y;
      // Indices restart at 0 in each batch, so the largest is 65534 and fits 16 bits.
      indexScratch_[i] = static_cast<uint16_t>(i);
    }
    renderer.addTriangles(nullptr, BlendMode::alpha, scratch_.data(), count, indexScratch_.data(), count);
  }
}

}  // namespace engine
