// Image decoding with SDL2_image; every texture is premultiplied once here so one blend mode serves all.
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/log.h"
#include "engine/render/asset_io.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"

namespace engine {

Texture::~Texture() {
  if (handle_ == 0) return;
  if (Renderer* r = Engine::get().getRenderer()) r->deleteTexture(handle_);
}

bool Texture::init(const uint8_t* rgba, int width, int height, const std::string& name) {
  if (width <= 0 || height <= 0) return false;
  width_ = width, height_ = height, name_ = name;
  std::vector<uint8_t> pixels(rgba, rgba + static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    unsigned a = pixels[i + 3];
    for (int c = 0; c < 3; ++c) pixels[i + c] = static_cast<uint8_t>((pixels[i + c] * a + 127) / 255);
  }
  if (Renderer* r = Engine::get().getRenderer()) {
    handle_ = r->createTexture(pixels.data(), width, height, true);
  } else {
    pending_ = std::move(pixels);
  }
  return true;
}

uint32_t Texture::handle() const {
  if (handle_ == 0 && !pending_.empty()) {
    if (Renderer* r = Engine::get().getRenderer()) {
      handle_ = r->createTexture(pending_.data(), width_, height_, true);
      if (handle_ != 0) std::vector<uint8_t>().swap(pending_);
    }
  }
  return handle_;
}

void Texture::update(const uint8_t* premultipliedRgba) {
  Renderer* r = Engine::get().getRenderer();
  if (!r) {
    pending_.assign(premultipliedRgba, premultipliedRgba + static_cast<size_t>(width_) * height_ * 4);
    return;
  }
  if (handle() == 0) {
    handle_ = r->createTexture(premultipliedRgba, width_, height_, true);
  } else {
    r->updateTexture(handle_, premultipliedRgba, width_, height_);
  }
}

bool decodeImage(const std::string& name, const uint8_t* bytes, size_t size, std::vector<uint8_t>& rgba,
                 int& width, int& height) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!loaded) {
    logOnce(format("render: cannot decode image %s (%s)", name.c_str(), IMG_GetError()));
    return false;
  }
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!surface) {
    logOnce(format("render: cannot convert image %s", name.c_str()));
    return false;
  }
  width = surface->w, height = surface->h;
  rgba.resize(static_cast<size_t>(width) * height * 4);
  SDL_LockSurface(surface);
  for (int y = 0; y < height; ++y) {
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    std::copy(row, row + width * 4, rgba.begin() + static_cast<ptrdiff_t>(y) * width * 4);
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return true;
}

TextureCache& TextureCache::get() {
  static TextureCache* cache = new TextureCache();  // never destroyed: textures may outlive statics
  return *cache;
}

Texture* TextureCache::find(const std::string& key) const {
  auto it = textures_.find(key);
  return it == textures_.end() ? nullptr : it->second.get();
}

Texture* TextureCache::addImage(const std::string& file) {
  // One name may stand for another resolution's file once the search paths change (a resized window).
  std::string path = assets::fullPath(file);
  const std::string& key = path.empty() || path == file ? file : path;
  if (Texture* t = find(key)) return t;
  std::vector<uint8_t> bytes;
  if (!assets::readBytes(file, bytes)) {
    logOnce(format("render: missing image %s", file.c_str()));
    return nullptr;
  }
  return addDecoded(key, file, bytes.data(), bytes.size());
}

Texture* TextureCache::addImageData(const std::string& key, const uint8_t* bytes, size_t size) {
  return addDecoded(key, key, bytes, size);
}

Texture* TextureCache::addDecoded(const std::string& key, const std::string& name, const uint8_t* bytes,
                                  size_t size) {
  if (Texture* t = find(key)) return t;
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!decodeImage(name, bytes, size, rgba, w, h)) return nullptr;
  RefPtr<Texture> texture(new Texture());
  texture->release();  // the RefPtr holds the only reference
  if (!texture->init(rgba.data(), w, h, name)) return nullptr;
  textures_[key] = texture;
  return texture.get();
}

void TextureCache::removeAll() { textures_.clear(); }

}  // namespace engine
