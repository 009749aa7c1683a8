// The view: the device's frame in pixels, the design resolution the game lays out in, and how one
// maps onto the other. The window behind it belongs to the platform backend.
#pragma once

#include <string>

#include "engine/base/geometry.h"

namespace engine {

enum class ResolutionPolicy {
  noBorder,  // fill the frame, cut off what does not fit
  showAll,   // fit inside the frame, leaving bars
  exactFit,  // stretch
};

class View {
 public:
  View(std::string title, Size frame) : title_(std::move(title)), frame_(frame) {}
  virtual ~View() = default;

  const std::string& getTitle() const { return title_; }
  const Size& getFrameSize() const { return frame_; }
  void setFrameSize(Size frame);
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  const Size& getDesignResolutionSize() const { return design_; }
  // The part of the design area that is on screen, and where it starts.
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  // Pixels per design unit along x and y.
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // Converts a point in window pixels (origin top-left, y down) to design units (y up).
  Vec2 windowToDesign(Vec2 pixel) const;

  // Platform hooks: real views have a window and a GL context; the base has neither.
  virtual bool isOpen() const { return true; }
  virtual void swapBuffers() {}

 private:
  void updateScale();

  std::string title_;
  Size frame_;
  Size design_{0, 0};
  ResolutionPolicy policy_ = ResolutionPolicy::noBorder;
  float scaleX_ = 1, scaleY_ = 1;
};

}  // namespace engine
