// The test-time check that nothing changes the picture behind the engine's back: each frame's
// queue is compared with the last drawn frame's, and one that differs on a frame nothing marked
// (engine/base/redraw.h) is a fault. Engine::setRedrawCheck turns it on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class RedrawCheck {
 public:
  // Takes the queue of the frame just built: kept when the frame was drawn, else compared with
  // the one kept. frame and seconds name the frame in the fault.
  void afterFrame(const Renderer& renderer, bool drawn, uint64_t frame, double seconds);
  // The first fault found, "" while none.
  const std::string& getFault() const { return fault_; }

 private:
  std::vector<Batch> batches_;
  std::vector<Vertex> vertices_;
  std::vector<uint16_t> indices_;
  bool kept_ = false;
  std::string fault_;
};

}  // namespace engine
