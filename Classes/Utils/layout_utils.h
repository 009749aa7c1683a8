// Sizing helpers the screens share: the portrait column screens lay out in, the safe area, fitting a
// node to a length and covering an area with an image.
#pragma once

#include <algorithm>
#include <string>

#include "engine/base/geometry.h"
#include "engine/platform/view.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace layout_utils {

// The widest portrait shape (width / height) the screens' width-based layout fits in.
inline constexpr float kWidestColumn = 0.75f;

// The width screens lay out in on an area of that size: the whole width up to 3:4, beyond that a
// 3:4 column of the full height.
inline float columnWidth(engine::Size area) { return std::min(area.width, kWidestColumn * area.height); }

// The scale that makes a length of `have` measure `want`; 1 when have is zero (a missing image).
inline float fitScale(float want, float have) { return have > 0 ? want / have : 1.f; }

// The rectangle less the insets at its edges.
inline engine::Rect insetRect(const engine::Rect& r, const engine::Insets& in) {
  return {r.origin.x + in.left, r.origin.y + in.bottom, r.size.width - in.left - in.right,
          r.size.height - in.bottom - in.top};
}

// Raises node (placed in world coordinates, as a screen's direct children are) until nothing drawn
// by it or its children (a caption below a button) lies below floor.
void keepAbove(engine::Node* node, float floor);

// Adds image `file` to parent, centred in `area` (from the parent's origin) and scaled to cover it.
engine::Sprite* addCover(engine::Node* parent, const std::string& file, engine::Size area);

}  // namespace layout_utils
