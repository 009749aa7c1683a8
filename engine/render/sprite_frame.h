// Sprite frames (a named region of a texture, possibly rotated and trimmed) and the cache that
// loads them from texture-packer property lists.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/object.h"
#include "engine/render/plist.h"
#include "engine/render/texture.h"

namespace engine {

class SpriteFrame : public Object {
 public:
  // A frame over part of a texture. rect is in texture pixels with the size unrotated; a rotated
  // frame is stored turned 90 degrees clockwise. offset moves the trimmed rectangle's centre from
  // the centre of the original image (y up); originalSize is the untrimmed size, in pixels.
  bool init(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize,
            const std::string& name);
  // A frame over the whole texture.
  bool init(Texture* texture, const std::string& name);

  // Pixels per design unit of this frame; 0 (the default) follows its texture's content scale.
  void setPixelsPerUnit(float s) { pixelsPerUnit_ = s; }
  float getPixelsPerUnit() const {
    return pixelsPerUnit_ > 0 ? pixelsPerUnit_ : texture_ ? texture_->getContext().scale() : 1;
  }
  Texture* getTexture() const { return texture_.get(); }
  const Rect& getRectInPixels() const { return rect_; }
  bool isRotated() const { return rotated_; }
  const std::string& getName() const { return name_; }
  // Sizes and the trimmed rectangle in design units (pixels divided by the content scale factor).
  Size getOriginalSize() const;
  Rect getTrimmedRect() const;  // within the original size, origin bottom-left
  Size getFrameSize() const { return getTrimmedRect().size; }
  // Texture coordinates of the trimmed rectangle's corners: bottom-left, bottom-right, top-left,
  // top-right.
  void cornerUVs(Vec2 uv[4]) const;

 private:
  RefPtr<Texture> texture_;
  Rect rect_;
  bool rotated_ = false;
  Vec2 offset_;
  Size original_;
  std::string name_;
  float pixelsPerUnit_ = 0;
};

class SpriteFrameCache {
 public:
  static SpriteFrameCache& get();
  // Loads every frame of an atlas plist; its texture is metadata.textureFileName next to the plist
  // (else the plist's name with .png). False (logged once) when the plist or texture is unusable.
  bool addSpriteFramesWithFile(const std::string& plist);
  // Reads atlas plists now and starts decoding their textures on worker threads; a later
  // addSpriteFramesWithFile of the same plist uses both.
  void preload(const std::vector<std::string>& plists);
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  // The frame of that name, or nullptr (the caller logs).
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;
  void removeAll();

 private:
  struct Atlas;
  bool readAtlas(const std::string& plistFile, Atlas& atlas);
  bool addSpriteFrames(const plist::Value& root, Texture* texture, const std::string& source);

  std::map<std::string, RefPtr<SpriteFrame>> frames_;
  std::map<std::string, std::shared_ptr<Atlas>> preloaded_;  // by full path
};

}  // namespace engine
