// Design-resolution arithmetic.
#include "engine/platform/view.h"

#include <algorithm>

#include "engine/base/redraw.h"

namespace engine {

// Keeps the pixels-per-unit scales in step with the frame, design size and policy, and answers
// geometry queries from them. Both setters compare with the old values before storing, so only a
// real change marks a redraw, then recompute the scales. The queries just read that state.
void View::setFrameSize(Size frame) {
  if (frame != frame_) redraw::mark();
  frame_ = frame;
  updateScale();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  if (width <= 0 || height <= 0) return;
  if (Size{width, height} != design_ || policy != policy_) redraw::mark();
  design_ = {width, height};
  policy_ = policy;
  updateScale();
}

void View::updateScale() {
  // Until a design size is set, both scales keep their initial 1 and nothing is divided by zero.
  if (design_.width <= 0 || design_.height <= 0) return;
  float sx = frame_.width / design_.width, sy = frame_.height / design_.height;
  switch (policy_) {
    case ResolutionPolicy::noBorder:
      scaleX_ = scaleY_ = std::max(sx, sy);
      break;
    case ResolutionPolicy::showAll:
      scaleX_ = scaleY_ = std::min(sx, sy);
      break;
    case ResolutionPolicy::exactFit:
      scaleX_ = sx, scaleY_ = sy;
      break;
  }
}

Size View::getVisibleSize() const {
  if (policy_ != ResolutionPolicy::noBorder) return design_;
  // A 100 x 100 design in a 200 x 100 frame scales by 2, so 100 x 50 units show, starting at (0,
  // 25).
  return {std::min(design_.width, frame_.width / scaleX_), std::min(design_.height, frame_.height / scaleY_)};
}

Vec2 View::getVisibleOrigin() const {
  Size v = getVisibleSize();
  return {(design_.width - v.width) / 2, (design_.height - v.height) / 2};
}

Insets View::getSafeAreaInsetsInDesign() const {
  // Pixels of the design area cut off beyond each edge count against the inset there.
  const float cutX = std::max(0.f, (design_.width * scaleX_ - frame_.width) / 2);
  const float cutY = std::max(0.f, (design_.height * scaleY_ - frame_.height) / 2);
  // An inset of 30 pixels with 20 already cut off, at scale 2, leaves 5 design units.
  auto across = [](float inset, float cut, float scale) { return std::max(0.f, inset - cut) / scale; };
  return {across(insets_.top, cutY, scaleY_), across(insets_.right, cutX, scaleX_),
          across(insets_.bottom, cutY, scaleY_), across(insets_.left, cutX, scaleX_)};
}

Vec2 View::windowToDesign(Vec2 pixel) const {
  // The design area is centred in the frame.
  float left = (frame_.width - design_.width * scaleX_) / 2;
  float top = (frame_.height - design_.height * scaleY_) / 2;
  // Subtracting from the design height flips y; points on the bars land outside the design area.
  return {(pixel.x - left) / scaleX_, design_.height - (pixel.y - top) / scaleY_};
}

}  // namespace engine
