// Image decoding with SDL2_image; every texture is premultiplied once here so one blend mode serves all.
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/log.h"
#include "engine/platform/platform.h"
#include "engine/render/asset_io.h"
#include "engine/render/renderer.h"

namespace engine {

Texture::~Texture() {
  if (handle_ == 0) return;
  if (Renderer* r = context_->renderer) r->deleteTexture(handle_);
}

void premultiplyPixels(uint8_t* rgba, size_t pixelCount) {
  for (uint8_t* p = rgba; p != rgba + pixelCount * 4; p += 4) {
    unsigned a = p[3];
    if (a == 255) continue;
    for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((p[c] * a + 127) / 255);
  }
}

bool Texture::init(const uint8_t* rgba, int width, int height, const std::string& name) {
  if (width <= 0 || height <= 0) return false;
  std::vector<uint8_t> pixels(rgba, rgba + static_cast<size_t>(width) * height * 4);
  premultiplyPixels(pixels.data(), pixels.size() / 4);
  return initPremultiplied(std::move(pixels), width, height, name);
}

bool Texture::initPremultiplied(std::vector<uint8_t> pixels, int width, int height, const std::string& name) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height * 4) return false;
  width_ = width, height_ = height, name_ = name;
  if (Renderer* r = context_->renderer) {
    handle_ = r->createTexture(pixels.data(), width, height, true);
  } else {
    pending_ = std::move(pixels);
  }
  return true;
}

uint32_t Texture::getHandle() const {
  if (handle_ == 0 && !pending_.empty()) {
    if (Renderer* r = context_->renderer) {
      handle_ = r->createTexture(pending_.data(), width_, height_, true);
      if (handle_ != 0) std::vector<uint8_t>().swap(pending_);
    }
  }
  return handle_;
}

void Texture::update(const uint8_t* premultipliedRgba) {
  Renderer* r = context_->renderer;
  if (!r) {
    pending_.assign(premultipliedRgba, premultipliedRgba + static_cast<size_t>(width_) * height_ * 4);
    return;
  }
  if (getHandle() == 0) {
    handle_ = r->createTexture(premultipliedRgba, width_, height_, true);
  } else {
    r->updateTexture(handle_, premultipliedRgba, width_, height_);
  }
}

namespace {

// Decodes and premultiplies; safe on any thread (it logs nothing). Returns the reason it failed.
std::string decode(const std::string& name, const uint8_t* bytes, size_t size, std::vector<uint8_t>& rgba,
                   int& width, int& height) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!surface) return format("render: cannot decode image %s (%s)", name.c_str(), IMG_GetError());
  // Most art decodes straight to RGBA; only the others pay for a conversion.
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!converted) return format("render: cannot convert image %s", name.c_str());
    surface = converted;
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
  premultiplyPixels(rgba.data(), rgba.size() / 4);
  return {};
}

}  // namespace

bool decodeImage(const std::string& name, const uint8_t* bytes, size_t size, std::vector<uint8_t>& rgba,
                 int& width, int& height) {
  std::string error = decode(name, bytes, size, rgba, width, height);
  if (!error.empty()) logOnce(error);
  return error.empty();
}

TextureCache& TextureCache::get() {
  static TextureCache* cache = new TextureCache();  // never destroyed: textures may outlive statics
  return *cache;
}

Texture* TextureCache::find(const std::string& key) const {
  auto it = textures_.find(key);
  return it == textures_.end() ? nullptr : it->second.get();
}

// Textures are cached by the file a name resolves to: one name may stand for another resolution's
// file once the search paths change (a resized window).
static std::string cacheKey(const std::string& file, const std::string& path) {
  return path.empty() || path == file ? file : path;
}

void TextureCache::preload(const std::vector<std::string>& files) {
  // Decoders initialise lazily and not thread-safely: do it here, once, before any worker runs. So
  // does SDL's table of CPU features, which the decoders' pixel code reads: two workers racing to
  // fill it can leave SSE2 out for good, and the sound library then finds no sample converter.
  static bool ready = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), SDL_HasSSE2(), true);
  (void)ready;
  for (const std::string& file : files) {
    std::vector<uint8_t> bytes;
    std::string path = assets::fullPath(file);
    if (path.empty() || find(cacheKey(file, path)) || decoding_.count(path) ||
        !assets::readBytesAt(path, bytes))
      continue;
    decoding_[path] = std::async(platform::decodesOnThreads() ? std::launch::async : std::launch::deferred,
                                 [file, bytes = std::move(bytes)] {
                                   Decoded d;
                                   d.error =
                                       decode(file, bytes.data(), bytes.size(), d.rgba, d.width, d.height);
                                   return d;
                                 });
  }
}

Texture* TextureCache::addImage(const std::string& file) {
  std::string path = assets::fullPath(file);
  const std::string key = cacheKey(file, path);
  if (Texture* t = find(key)) return t;
  if (auto it = decoding_.find(path); !path.empty() && it != decoding_.end()) {
    Decoded decoded = it->second.get();
    decoding_.erase(it);
    if (!decoded.error.empty()) {
      logOnce(decoded.error);
      return nullptr;
    }
    return adopt(key, file, std::move(decoded));
  }
  std::vector<uint8_t> bytes;
  if (!assets::readBytesAt(path, bytes)) {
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
  Decoded decoded;
  if (!decodeImage(name, bytes, size, decoded.rgba, decoded.width, decoded.height)) return nullptr;
  return adopt(key, name, std::move(decoded));
}

Texture* TextureCache::adopt(const std::string& key, const std::string& name, Decoded decoded) {
  RefPtr<Texture> texture(new Texture(context_));
  texture->release();  // the RefPtr holds the only reference
  if (!texture->initPremultiplied(std::move(decoded.rgba), decoded.width, decoded.height, name))
    return nullptr;
  textures_[key] = texture;
  return texture.get();
}

void TextureCache::removeAll() { textures_.clear(); }

}  // namespace engine
