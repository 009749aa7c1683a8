// The batching queue shared by every renderer backend.
#include "engine/render/renderer.h"

#include <cassert>
#include <limits>

#include "engine/render/texture.h"

namespace engine {

// Collects a frame's triangles into batches that a backend can draw with one call each. beginFrame
// empties the queue, addQuad and addTriangles append to it, and batchFor decides whether new
// geometry joins the last batch or opens another. The clip calls queue nothing themselves: they
// change the current stencil state, which later geometry carries and which therefore splits
// batches.
void premultiply(Vertex& v, Color3B color, float alpha) {
  float a = alpha < 0 ? 0 : alpha > 1 ? 1 : alpha;
  // Adding 0.5 before the cast rounds to nearest: at alpha 0.5, opacity becomes 128 and a channel
  // of 200 becomes 100.
  v.r = static_cast<uint8_t>(color.r * a + 0.5f);
  v.g = static_cast<uint8_t>(color.g * a + 0.5f);
  v.b = static_cast<uint8_t>(color.b * a + 0.5f);
  v.a = static_cast<uint8_t>(255 * a + 0.5f);
}

void Renderer::beginFrame(const View& view) {
  (void)view;
  batches_.clear();
  vertices_.clear();
  indices_.clear();
  keep_.clear();
  stencil_ = {};
  clipDepth_ = 0;
}

Batch& Renderer::batchFor(const Texture* texture, BlendMode blend, size_t vertexCount) {
  uint32_t handle = texture ? texture->getHandle() : 0;
  if (!batches_.empty()) {
    Batch& last = batches_.back();
    // Indices are 16-bit and relative to the batch's first vertex, so a batch holds at most 65536.
    bool fits = last.vertexCount + vertexCount <= std::numeric_limits<uint16_t>::max() + size_t{1};
    // Only the last batch is considered, because joining an earlier one would change the drawing
    // order.
    if (last.texture == handle && last.blend == blend && last.stencil == stencil_ && fits) return last;
  }
  if (texture && (keep_.empty() || keep_.back().get() != texture))
    keep_.emplace_back(const_cast<Texture*>(texture));
  // The batch starts empty at the current ends of both arrays; addTriangles must append there and
  // then raise the counts.
  batches_.push_back({handle, blend, stencil_, vertices_.size(), 0, indices_.size(), 0});
  return batches_.back();
}

void Renderer::addTriangles(const Texture* texture, BlendMode blend, const Vertex* vertices,
                            size_t vertexCount, const uint16_t* indices, size_t indexCount) {
  if (vertexCount == 0 || indexCount == 0) return;
  Batch& batch = batchFor(texture, blend, vertexCount);
  // Shifts the caller's indices past the vertices already in the batch: a second quad gets base 4,
  // so its 0, 1, 2 become 4, 5, 6.
  auto base = static_cast<uint16_t>(batch.vertexCount);
  vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
  for (size_t i = 0; i < indexCount; ++i) indices_.push_back(static_cast<uint16_t>(base + indices[i]));
  batch.vertexCount += vertexCount;
  batch.indexCount += indexCount;
}

void Renderer::addQuad(const Texture* texture, BlendMode blend, const Vertex quad[4]) {
  static constexpr uint16_t kQuad[6] = {0, 1, 2, 2, 1, 3};
  addTriangles(texture, blend, quad, 4, kQuad, 6);
}

void Renderer::beginClipStencil() {
  // The stencil holds 8 bits: a deeper clip would wrap and let drawing through other clips.
  assert(clipDepth_ < 255);
  ++clipDepth_;
  stencil_ = {StencilState::write, static_cast<uint8_t>(clipDepth_)};
}

void Renderer::beginClipContent() { stencil_ = {StencilState::test, static_cast<uint8_t>(clipDepth_)}; }

void Renderer::beginClipErase() { stencil_ = {StencilState::erase, static_cast<uint8_t>(clipDepth_)}; }

void Renderer::endClip() {
  assert(clipDepth_ > 0);  // every end matches a begin
  if (clipDepth_ > 0) --clipDepth_;
  // Leaving depth 2 goes back to testing against level 1; leaving the outermost clip turns the
  // stencil off.
  stencil_ =
      clipDepth_ > 0 ? StencilState{StencilState::test, static_cast<uint8_t>(clipDepth_)} : StencilState{};
}

}  // namespace engine
