// The renderer nodes draw through. This base draws nothing (tests and runs without a GL
// context use it); the GL renderer derives from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class View;

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Starts a frame for the view's design area.
  virtual void beginFrame(const View& view) { (void)view; }
  // Sends what was queued and finishes the frame.
  virtual void endFrame() {}
  // Writes the last frame as a PNG; false (with a reason in error) when it cannot.
  virtual bool saveScreenshot(const std::string& path, std::string& error) {
    (void)path;
    error = "not available";
    return false;
  }
  // Draw calls issued in the last frame.
  virtual int drawCallCount() const { return 0; }
};

}  // namespace engine
