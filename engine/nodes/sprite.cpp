// Sprites. A missing frame or image leaves the sprite empty: it keeps its place in the graph and
// draws nothing, so a missing asset never takes the game down.
#include "engine/nodes/sprite.h"

#include <utility>

#include "engine/base/log.h"

namespace engine {

// A sprite gets its picture by frame name, frame object or image file, and each way ends in
// showFrame, which updates the frame, its source text and the content size together. Drawing
// passes the frame's trimmed rectangle to drawFrame, which makes one tinted, transformed quad for
// the renderer. A null frame marks an empty sprite, for which draw queues nothing.
Sprite* Sprite::create(const std::string& file) {
  auto* s = create();
  s->setTexture(file);
  return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  auto* s = create();
  s->setSpriteFrame(name);
  return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  auto* s = create();
  s->setSpriteFrame(frame);
  return s;
}

bool Sprite::init() {
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

// The source is stored even when the frame is null, so describe still reports the name of a
// missing frame or image.
void Sprite::showFrame(SpriteFrame* frame, const std::string& source) {
  if (frame != frame_.get()) changedContent();
  frame_ = frame;
  source_ = source;
  setContentSize(frame ? frame->getOriginalSize() : Size{});
}

void Sprite::setSpriteFrame(const std::string& name) {
  SpriteFrame* frame = SpriteFrameCache::get().getSpriteFrameByName(name);
  if (!frame) logOnce(format("render: missing frame %s", name.c_str()));
  showFrame(frame, name);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  showFrame(frame, frame ? frame->getName() : std::string());
}

void Sprite::setTexture(const std::string& file) {
  RefPtr<SpriteFrame> frame;
  if (Texture* texture = TextureCache::get().addImage(file)) {
    frame = new SpriteFrame();
    // The RefPtr holds its own reference; dropping the one from new leaves it the sole owner until
    // showFrame stores the frame.
    frame->release();
    frame->init(texture, file);
  }
  showFrame(frame.get(), file);
}

void Sprite::draw(Renderer& renderer, const DrawState& state) {
  if (!frame_) return;
  Rect box = frame_->getTrimmedRect();
  drawFrame(renderer, *frame_, box, state, state.color, blend_, flipX_, flipY_);
}

void Sprite::describe(NodeInfo& info) const {
  if (!source_.empty()) info.frame = source_;
}

void drawFrame(Renderer& renderer, const SpriteFrame& frame, const Rect& box, const DrawState& state,
               Color3B color, BlendMode blend, bool flipX, bool flipY) {
  Vec2 uv[4];
  frame.cornerUVs(uv);
  // Corners 0 and 1 share the lower y, 0 and 2 the lower x. Flipping swaps texture coordinates
  // only, so the quad stays in place.
  if (flipX) std::swap(uv[0], uv[1]), std::swap(uv[2], uv[3]);
  if (flipY) std::swap(uv[0], uv[2]), std::swap(uv[1], uv[3]);
  const Vec2 corners[4] = {
      {box.minX(), box.minY()}, {box.maxX(), box.minY()}, {box.minX(), box.maxY()}, {box.maxX(), box.maxY()}};
  Vertex quad[4];
  Vertex tint;
  premultiply(tint, color, state.opacity);
  for (int i = 0; i < 4; ++i) {
    Vec2 p = state.transform.apply(corners[i]);
    quad[i] = tint;
    quad[i].x = p.x, quad[i].y = p.y, quad[i].u = uv[i].x, quad[i].v = uv[i].y;
  }
  renderer.addQuad(frame.getTexture(), blend, quad);
}

}  // namespace engine
