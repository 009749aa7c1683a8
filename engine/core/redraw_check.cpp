// Redraw check. Comparing the queues themselves, not a hash of them, leaves no collision to doubt.
#include "engine/core/redraw_check.h"

#include "engine/base/log.h"

namespace engine {

void RedrawCheck::afterFrame(const Renderer& renderer, bool drawn, uint64_t frame, double seconds) {
  if (drawn || !kept_) {
    batches_ = renderer.getBatches();
    vertices_ = renderer.getVertices();
    indices_ = renderer.getIndices();
    kept_ = true;
    return;
  }
  if (!fault_.empty()) return;
  if (batches_ == renderer.getBatches() && vertices_ == renderer.getVertices() &&
      indices_ == renderer.getIndices())
    return;
  fault_ = format(
      "redraw check: frame %llu (%.3f s of game time) differs from the last drawn frame, but nothing "
      "marked a change",
      static_cast<unsigned long long>(frame), seconds);
}

}  // namespace engine
