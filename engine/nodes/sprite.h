// A textured quad showing a sprite frame (from an atlas) or a whole image file.
#pragma once

#include <string>

#include "engine/render/renderer.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/node.h"

namespace engine {

class Sprite : public Node {
 public:
  // An empty sprite (subclasses give it a frame later); anchored at its centre.
  static Sprite* create() { return createObject<Sprite>(); }
  // A sprite of an image file; an unusable file gives an empty sprite (logged once).
  static Sprite* create(const std::string& file);
  // A sprite of a cached frame; an unknown name gives an empty sprite (logged once).
  static Sprite* createWithSpriteFrameName(const std::string& name);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);

  bool init() override;

  // Changes the frame; the content size becomes the frame's original size. An unknown name
  // leaves the sprite empty.
  void setSpriteFrame(const std::string& name);
  void setSpriteFrame(SpriteFrame* frame);
  // Shows a whole image file instead.
  void setTexture(const std::string& file);
  SpriteFrame* getSpriteFrame() const { return frame_.get(); }
  // The frame name or image file this sprite shows ("" when empty).
  const std::string& getSource() const { return source_; }

  void setBlendMode(BlendMode mode) { assignLook(blend_, mode); }
  BlendMode getBlendMode() const { return blend_; }
  void setFlippedX(bool on) { assignLook(flipX_, on); }
  void setFlippedY(bool on) { assignLook(flipY_, on); }

  void draw(Renderer& renderer, const DrawState& state) override;
  void describe(NodeInfo& info) const override;

 private:
  void showFrame(SpriteFrame* frame, const std::string& source);

  RefPtr<SpriteFrame> frame_;
  std::string source_;
  BlendMode blend_ = BlendMode::alpha;
  bool flipX_ = false, flipY_ = false;
};

// Queues the quad of a frame's trimmed rectangle scaled into `box` (node space) with a colour.
void drawFrame(Renderer& renderer, const SpriteFrame& frame, const Rect& box, const DrawState& state,
               Color3B color, BlendMode blend, bool flipX = false, bool flipY = false);

}  // namespace engine
