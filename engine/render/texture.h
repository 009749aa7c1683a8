// Textures decoded from PNG or JPEG files (premultiplied on load) and the cache that shares them.
#pragma once

#include <future>
#include <map>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/object.h"
#include "engine/render/render_context.h"

namespace engine {

class Texture : public Object {
 public:
  // Pixels go to context's renderer, now or when it has one.
  explicit Texture(const RenderContext& context) : context_(&context) {}
  ~Texture() override;
  // Takes straight-alpha RGBA pixels, premultiplies them and uploads them to the renderer.
  bool init(const uint8_t* rgba, int width, int height, const std::string& name);
  // Takes over pixels that are premultiplied already.
  bool initPremultiplied(std::vector<uint8_t> pixels, int width, int height, const std::string& name);
  // Replaces the pixels (already premultiplied) of a texture of the same size.
  void update(const uint8_t* premultipliedRgba);
  // Backend handle (0 without a GL renderer); a texture decoded before the renderer existed is
  // uploaded on first use.
  uint32_t getHandle() const;
  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  const std::string& getName() const { return name_; }
  const RenderContext& getContext() const { return *context_; }

 private:
  const RenderContext* context_;
  mutable uint32_t handle_ = 0;
  mutable std::vector<uint8_t> pending_;  // premultiplied pixels waiting for a renderer
  int width_ = 0, height_ = 0;
  std::string name_;
};

// Decodes an image file into premultiplied RGBA; false (and a logged line) when it cannot.
bool decodeImage(const std::string& name, const uint8_t* bytes, size_t size, std::vector<uint8_t>& rgba,
                 int& width, int& height);

// Premultiplies straight-alpha RGBA pixels in place.
void premultiplyPixels(uint8_t* rgba, size_t pixelCount);

class TextureCache {
 public:
  static TextureCache& get();
  // The renderer and content scale of every texture made here; the engine keeps them current.
  RenderContext& getContext() { return context_; }
  // The texture of an image file found on the search paths, or nullptr (logged once) when it is
  // missing or cannot be decoded.
  Texture* addImage(const std::string& file);
  // The texture decoded from bytes in memory, cached under key.
  Texture* addImageData(const std::string& key, const uint8_t* bytes, size_t size);
  Texture* find(const std::string& key) const;
  // Starts decoding image files on worker threads; addImage of one of them takes its pixels over
  // and uploads them. Files that are missing are left for addImage to report.
  void preload(const std::vector<std::string>& files);
  // Drops every cached texture (textures in use live on until released).
  void removeAll();

 private:
  struct Decoded {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    std::string error;  // empty when decoded
  };
  // Decodes bytes into a texture named name (what logs and dumps show), cached under key.
  Texture* addDecoded(const std::string& key, const std::string& name, const uint8_t* bytes, size_t size);
  Texture* adopt(const std::string& key, const std::string& name, Decoded decoded);

  RenderContext context_;
  std::map<std::string, RefPtr<Texture>> textures_;
  std::map<std::string, std::future<Decoded>> decoding_;  // by full path
};

}  // namespace engine
