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

// Edges of the frame that the system draws over (a notch, rounded corners, a home bar), in pixels.
struct Insets {
  float top = 0, right = 0, bottom = 0, left = 0;
  bool operator==(const Insets&) const = default;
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
  // The safe-area insets of the frame in pixels (none by default); the browser's page reports them.
  void setSafeAreaInsets(const Insets& pixels) { insets_ = pixels; }
  const Insets& getSafeAreaInsets() const { return insets_; }
  // The safe-area insets in design units.
  Insets getSafeAreaInsetsInDesign() const;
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
  Insets insets_;
};

}  // namespace engine
