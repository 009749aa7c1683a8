// Atlas frames. The plist layout is the usual one of texture packers: frames -> name -> frame,
// offset, rotated, sourceSize (sourceColorRect is implied by offset), metadata -> textureFileName.
#include "engine/render/sprite_frame.h"

#include "engine/base/log.h"
#include "engine/render/asset_io.h"
#include "engine/render/plist.h"

namespace engine {
namespace {

// Reads one frame entry; accepts the older key names some packers still write.
bool readFrame(const plist::Value& entry, Texture* texture, const std::string& name,
               SpriteFrameCache& cache) {
  Rect rect;
  Vec2 offset;
  Vec2 source;
  // With neither key present this is the empty value, whose empty text fails parseRect below and
  // rejects the frame.
  const plist::Value& frame = entry.has("frame") ? entry["frame"] : entry["textureRect"];
  const plist::Value& off = entry.has("offset") ? entry["offset"] : entry["spriteOffset"];
  const plist::Value& size = entry.has("sourceSize") ? entry["sourceSize"] : entry["spriteSourceSize"];
  bool rotated = entry.has("rotated") ? entry["rotated"].asBool() : entry["textureRotated"].asBool();
  if (!plist::parseRect(frame.asString(), rect)) return false;
  // Only the rectangle is required. Without a usable offset or source size the frame counts as
  // untrimmed: centred, and as large as its rectangle.
  if (!plist::parsePoint(off.asString(), offset)) offset = {};
  if (!plist::parsePoint(size.asString(), source)) source = {rect.size.width, rect.size.height};
  // A frame outside its texture would sample garbage; treat it as broken input.
  float w = rotated ? rect.size.height : rect.size.width, h = rotated ? rect.size.width : rect.size.height;
  // The rectangle keeps its unrotated size, so a rotated 30 by 50 frame covers 50 by 30 pixels of
  // the texture, and that is what must fit.
  if (rect.origin.x < 0 || rect.origin.y < 0 || rect.origin.x + w > texture->getPixelsWide() ||
      rect.origin.y + h > texture->getPixelsHigh())
    return false;
  auto* sf = new SpriteFrame();
  bool ok = sf->init(texture, rect, rotated, offset, {source.x, source.y}, name);
  if (ok) cache.addSpriteFrame(sf, name);
  // Gives up this function's own reference. The cache holds another if the frame was added;
  // otherwise the frame is destroyed here.
  sf->release();
  return ok;
}

}  // namespace

bool SpriteFrame::init(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize,
                       const std::string& name) {
  if (!texture) return false;
  texture_ = texture;
  rect_ = rect, rotated_ = rotated, offset_ = offset, original_ = originalSize, name_ = name;
  return true;
}

bool SpriteFrame::init(Texture* texture, const std::string& name) {
  if (!texture) return false;
  float w = static_cast<float>(texture->getPixelsWide()), h = static_cast<float>(texture->getPixelsHigh());
  return init(texture, {0, 0, w, h}, false, {}, {w, h}, name);
}

// Worked out on each call rather than stored, so a changed content scale shows up in frames that
// already exist.
Size SpriteFrame::getOriginalSize() const { return original_ / getPixelsPerUnit(); }

Rect SpriteFrame::getTrimmedRect() const {
  float s = getPixelsPerUnit();
  // Half the trimmed-away space centres the rectangle, then the offset moves it. An original width
  // of 100, a trimmed width of 60 and an offset of 5 give x = 20 + 5 = 25 pixels, or 12.5 units at
  // 2 pixels per unit.
  float x = (original_.width - rect_.size.width) / 2 + offset_.x;
  float y = (original_.height - rect_.size.height) / 2 + offset_.y;
  return {x / s, y / s, rect_.size.width / s, rect_.size.height / s};
}

// Needs a successful init first, since the texture is used without a check.
void SpriteFrame::cornerUVs(Vec2 uv[4]) const {
  float tw = static_cast<float>(texture_->getPixelsWide()),
        th = static_cast<float>(texture_->getPixelsHigh());
  // Width and height as they lie in the texture, swapped back for a rotated frame.
  float w = rotated_ ? rect_.size.height : rect_.size.width;
  float h = rotated_ ? rect_.size.width : rect_.size.height;
  // Pixels become fractions of the texture: a region 32 wide at x = 64 in a 256-pixel texture runs
  // from 0.25 to 0.375.
  float l = rect_.origin.x / tw, r = (rect_.origin.x + w) / tw;
  float t = rect_.origin.y / th, b = (rect_.origin.y + h) / th;  // v grows downwards in the image
  if (!rotated_) {
    uv[0] = {l, b}, uv[1] = {r, b}, uv[2] = {l, t}, uv[3] = {r, t};
  } else {
    // Stored turned clockwise: the image's bottom-left sits at the region's top-left.
    uv[0] = {l, t}, uv[1] = {l, b}, uv[2] = {r, t}, uv[3] = {r, b};
  }
}

SpriteFrameCache& SpriteFrameCache::get() {
  static SpriteFrameCache* cache = new SpriteFrameCache();  // never destroyed, like the textures
  return *cache;
}

// A parsed atlas plist and the name of its texture.
struct SpriteFrameCache::Atlas {
  plist::Value root;
  std::string image;
};

bool SpriteFrameCache::readAtlas(const std::string& plistFile, Atlas& atlas) {
  std::vector<uint8_t> bytes;
  if (!assets::readBytes(plistFile, bytes)) {
    logOnce(format("render: missing atlas %s", plistFile.c_str()));
    return false;
  }
  std::string error;
  if (!plist::parse(std::string(bytes.begin(), bytes.end()), atlas.root, error)) {
    logOnce(format("render: bad atlas %s (%s)", plistFile.c_str(), error.c_str()));
    return false;
  }
  // A plist without metadata gives an empty name here through the chained lookups, which leads to
  // the fallback below.
  atlas.image = atlas.root["metadata"]["textureFileName"].asString();
  if (atlas.image.empty()) {
    size_t dot = plistFile.find_last_of('.');
    // "ui/hud.plist" becomes "ui/hud.png". The directory is already part of the plist's name, so
    // it is not added as in the other branch.
    atlas.image = plistFile.substr(0, dot) + ".png";
  } else {
    atlas.image = assets::directoryOf(plistFile) + atlas.image;
  }
  return true;
}

void SpriteFrameCache::preload(const std::vector<std::string>& plists) {
  std::vector<std::string> images;
  for (const std::string& file : plists) {
    auto atlas = std::make_shared<Atlas>();
    std::string path = assets::fullPath(file);
    // Skips names that resolve to no file, atlases already waiting and plists that cannot be read,
    // so one bad entry does not stop the rest.
    if (path.empty() || preloaded_.count(path) || !readAtlas(file, *atlas)) continue;
    images.push_back(atlas->image);
    preloaded_[path] = std::move(atlas);
  }
  // Handed over in one go after all plists are read; the texture cache starts the decoding and
  // addImage collects the results later.
  TextureCache::get().preload(images);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) {
  std::shared_ptr<Atlas> atlas;
  // Known by path, like pending textures: the search paths may have changed since.
  if (auto it = preloaded_.find(preloaded_.empty() ? std::string() : assets::fullPath(plistFile));
      it != preloaded_.end()) {
    // A preloaded atlas serves one call: it is moved out and its entry erased, so loading the same
    // plist again reads the file.
    atlas = std::move(it->second);
    preloaded_.erase(it);
  } else {
    atlas = std::make_shared<Atlas>();
    if (!readAtlas(plistFile, *atlas)) return false;
  }
  // If preload began decoding this image, the call takes that result, waiting for it if need be;
  // otherwise it reads and decodes now.
  Texture* texture = TextureCache::get().addImage(atlas->image);
  if (!texture) return false;
  return addSpriteFrames(atlas->root, texture, plistFile);
}

bool SpriteFrameCache::addSpriteFrames(const plist::Value& root, Texture* texture,
                                       const std::string& source) {
  const plist::Value& frames = root["frames"];
  if (frames.kind != plist::Value::dict) {
    logOnce(format("render: atlas %s has no frames", source.c_str()));
    return false;
  }
  // A bad frame is logged and left out while the others still load, so true means the frame
  // dictionary was found, not that every frame in it was usable.
  for (const auto& [name, entry] : frames.entries)
    if (!readFrame(entry, texture, name, *this))
      logOnce(format("render: bad frame %s in %s", name.c_str(), source.c_str()));
  return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  // A frame added under an existing name replaces the earlier one, so the atlas loaded last wins.
  // A null frame is ignored.
  if (frame) frames_[name] = frame;
}

// The pointer is borrowed from the cache: a caller that keeps it past a replacement or removeAll
// needs its own reference.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : it->second.get();
}

// Drops only the cache's references to frames; atlases that were preloaded but not yet used stay.
void SpriteFrameCache::removeAll() { frames_.clear(); }

}  // namespace engine
