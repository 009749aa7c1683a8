// The renderer nodes draw through. Nodes queue triangles; consecutive triangles with the same texture,
// blend mode and stencil state join one batch, and each batch is one draw call. This base keeps the
// queue and counts batches without GL (unit tests use it); the GL renderer sends the batches to GL.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/object.h"

namespace engine {

class Texture;
class View;

// One vertex: position in design units, texture coordinates, premultiplied colour.
struct Vertex {
  float x = 0, y = 0;
  float u = 0, v = 0;
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const Vertex&) const = default;
};

// Textures hold premultiplied alpha, so "alpha" is (ONE, ONE_MINUS_SRC_ALPHA).
enum class BlendMode : uint8_t { alpha, additive };

// How a batch uses the stencil buffer while clipping nodes nest.
struct StencilState {
  enum Mode : uint8_t { off, write, test, erase } mode = off;
  uint8_t level = 0;  // nesting depth of the clip being written, tested or erased
  bool operator==(const StencilState&) const = default;
};

// A run of indexed triangles drawn with one state.
struct Batch {
  uint32_t texture = 0;  // backend handle; 0 draws with a white texel
  BlendMode blend = BlendMode::alpha;
  StencilState stencil;
  size_t firstVertex = 0, vertexCount = 0;
  size_t firstIndex = 0, indexCount = 0;
  bool operator==(const Batch&) const = default;
};

// Premultiplies a colour with the given opacity (0..1) into vertex channels.
void premultiply(Vertex& v, Color3B color, float alpha);

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Starts a frame for the view's design area; drops the previous frame's queue.
  virtual void beginFrame(const View& view);
  // Sends what was queued and finishes the frame.
  virtual void endFrame() {}
  // Sends the queue if endFrame did not, and waits until the backend has drawn it.
  virtual void finishFrame() {}
  // Writes the last frame as a PNG; false (with a reason in error) when it cannot.
  virtual bool saveScreenshot(const std::string& path, std::string& error) {
    (void)path;
    error = "not available";
    return false;
  }
  // False when frames need not be queued as they pass: only a screenshot reads the picture, and
  // whoever takes one queues the frame first (Engine::draw).
  virtual bool drawsEachFrame() const { return true; }
  // Draw calls issued in the last frame (batches queued, for this base).
  virtual int getDrawCallCount() const { return static_cast<int>(batches_.size()); }

  // Queues triangles (indices relative to `vertices`) drawn with texture (nullptr: untextured).
  void addTriangles(const Texture* texture, BlendMode blend, const Vertex* vertices, size_t vertexCount,
                    const uint16_t* indices, size_t indexCount);
  // Queues one quad given as bottom-left, bottom-right, top-left, top-right.
  void addQuad(const Texture* texture, BlendMode blend, const Vertex quad[4]);

  // Clipping: between beginClipStencil and beginClipContent the queued geometry marks the clip
  // area; content queued afterwards shows only inside it; endClip restores the outer clip by
  // drawing the same stencil geometry again between beginClipErase and endClip.
  void beginClipStencil();
  void beginClipContent();
  void beginClipErase();
  void endClip();
  int getClipDepth() const { return clipDepth_; }

  // Backend texture management; the base keeps no GPU copy and returns handle 0.
  virtual uint32_t createTexture(const uint8_t* rgba, int width, int height, bool smooth) {
    (void)rgba, (void)width, (void)height, (void)smooth;
    return 0;
  }
  virtual void updateTexture(uint32_t handle, const uint8_t* rgba, int width, int height) {
    (void)handle, (void)rgba, (void)width, (void)height;
  }
  virtual void deleteTexture(uint32_t handle) { (void)handle; }

  // The queue of the current (or last) frame.
  const std::vector<Batch>& getBatches() const { return batches_; }
  const std::vector<Vertex>& getVertices() const { return vertices_; }
  const std::vector<uint16_t>& getIndices() const { return indices_; }

 protected:
  std::vector<Batch> batches_;
  std::vector<Vertex> vertices_;
  std::vector<uint16_t> indices_;
  // Textures used by the queue, kept alive until the queue is dropped (screenshots replay it).
  std::vector<RefPtr<Object>> keep_;

 private:
  Batch& batchFor(const Texture* texture, BlendMode blend, size_t vertexCount);

  StencilState stencil_;
  int clipDepth_ = 0;
};

}  // namespace engine
