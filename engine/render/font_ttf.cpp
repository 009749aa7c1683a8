// TrueType fonts through SDL2_ttf. Glyphs are rendered the first time a label needs them and packed
// in rows ("shelves") into 512x512 atlas pages, so TTF labels draw and animate letters like bitmap
// fonts. Rendering happens at the size times the content scale factor so text stays sharp.
#include <SDL.h>
#include <SDL_ttf.h>

#include <deque>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/render/asset_io.h"
#include "engine/render/font.h"

namespace engine {
namespace {

constexpr int kPage = 512;

// The atlas pages every TrueType font and size of one content scale packs its glyphs into, so a
// session holds a page or two instead of one per font and size. A new scale (a resized window)
// starts a new set: the old one, with its textures, goes once the last font drawn for it goes.
class GlyphPages : public Object {
 public:
  struct Page {
    RefPtr<Texture> texture;
    std::vector<uint8_t> pixels;  // premultiplied RGBA
    int x = 0, y = 0, rowHeight = 0;
    bool dirty = false;
  };

  // The set the fonts of the current content scale share.
  static GlyphPages* shared(const RenderContext& context) {
    RefPtr<GlyphPages>& pages = current();
    if (!pages) {
      pages = new GlyphPages(context);
      pages->release();
    }
    return pages.get();
  }

  // Lets go of the shared set: fonts made from now on start a new one.
  static void startAfresh() { current().reset(); }

  // Finds room for a w x h glyph (one pixel of padding), opening a page when needed.
  Page* place(int w, int h, int& x, int& y) {
    if (w + 1 > kPage || h + 1 > kPage) return nullptr;
    if (pages_.empty()) addPage();
    Page* p = &pages_.back();
    if (p->x + w + 1 > kPage) p->x = 0, p->y += p->rowHeight, p->rowHeight = 0;
    if (p->y + h + 1 > kPage) p = addPage();
    x = p->x, y = p->y;
    p->x += w + 1;
    p->rowHeight = std::max(p->rowHeight, h + 1);
    return p;
  }

  Page* addPage() {
    Page& p = pages_.emplace_back();
    p.pixels.assign(static_cast<size_t>(kPage) * kPage * 4, 0);
    p.texture = new Texture(context_);
    p.texture->release();
    p.texture->init(p.pixels.data(), kPage, kPage, "glyphs");
    return &p;
  }

  static void copy(const SDL_Surface& s, Page& p, int x, int y) {
    for (int row = 0; row < s.h; ++row) {
      const auto* src = static_cast<const uint8_t*>(s.pixels) + static_cast<size_t>(row) * s.pitch;
      uint8_t* dst = p.pixels.data() + (static_cast<size_t>(y + row) * kPage + x) * 4;
      for (int i = 0; i < s.w; ++i) {
        unsigned a = src[i * 4 + 3];
        for (int k = 0; k < 3; ++k) dst[i * 4 + k] = static_cast<uint8_t>((src[i * 4 + k] * a + 127) / 255);
        dst[i * 4 + 3] = static_cast<uint8_t>(a);
      }
    }
    p.dirty = true;
  }

  // Sends pages changed since the last call to their textures.
  void upload() {
    for (Page& p : pages_) {
      if (!p.dirty) continue;
      p.texture->update(p.pixels.data());
      p.dirty = false;
    }
  }

 private:
  explicit GlyphPages(const RenderContext& context) : context_(context) {}

  static RefPtr<GlyphPages>& current() {
    static auto* pages = new RefPtr<GlyphPages>();  // never destroyed, like the font cache
    return *pages;
  }

  const RenderContext& context_;
  std::deque<Page> pages_;  // place() hands out pointers: adding a page must not move the others
};

class TrueTypeFont : public Font {
 public:
  ~TrueTypeFont() override {
    if (font_) TTF_CloseFont(font_);
  }

  bool init(const std::string& path, float size, const RenderContext& context) {
    if (!TTF_WasInit() && TTF_Init() != 0) return false;
    pages_ = GlyphPages::shared(context);
    scale_ = context.scale();
    int points = static_cast<int>(size * scale_ + 0.5f);
    font_ = TTF_OpenFont(path.c_str(), points > 0 ? points : 1);
    if (!font_) return false;
    lineHeight_ = static_cast<float>(TTF_FontLineSkip(font_)) / scale_;
    return true;
  }

  const Glyph* glyph(char32_t c) override {
    auto it = glyphs_.find(c);
    if (it != glyphs_.end()) return it->second.advance > 0 || it->second.frame ? &it->second : nullptr;
    Glyph& g = glyphs_[c];
    render(c, g);
    return g.advance > 0 || g.frame ? &g : nullptr;
  }

  float getLineHeight() const override { return lineHeight_; }

  float kerning(char32_t a, char32_t b) override {
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_, a, b)) / scale_;
  }

  void upload() override { pages_->upload(); }

 private:
  void render(char32_t c, Glyph& g) {
    int minx, maxx, miny, maxy, advance;
    if (!TTF_GlyphIsProvided32(font_, c) ||
        TTF_GlyphMetrics32(font_, c, &minx, &maxx, &miny, &maxy, &advance) != 0)
      return;
    g.advance = static_cast<float>(advance) / scale_;
    if (maxx <= minx || maxy <= miny) return;  // no ink: a space
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, c, SDL_Color{255, 255, 255, 255});
    SDL_Surface* s = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    if (!s) return;
    int x = 0, y = 0;
    GlyphPages::Page* page = pages_->place(s->w, s->h, x, y);
    if (page) {
      GlyphPages::copy(*s, *page, x, y);
      g.frame = new SpriteFrame();
      g.frame->release();
      float w = static_cast<float>(s->w), h = static_cast<float>(s->h);
      g.frame->init(page->texture.get(), {static_cast<float>(x), static_cast<float>(y), w, h}, false, {},
                    {w, h}, "");
      g.frame->setPixelsPerUnit(scale_);
      g.width = w / scale_, g.height = h / scale_;
    }
    SDL_FreeSurface(s);
  }

  TTF_Font* font_ = nullptr;
  float scale_ = 1, lineHeight_ = 0;
  std::unordered_map<char32_t, Glyph> glyphs_;
  RefPtr<GlyphPages> pages_;
};

}  // namespace

const char* const kSystemFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

FontCache& FontCache::get() {
  static FontCache* cache = new FontCache();  // never destroyed, like the textures
  return *cache;
}

Font* FontCache::ttf(const std::string& file, float size) {
  // Glyphs are drawn for the content scale: a new scale (a resized window) needs fonts of its own,
  // and the old scale's fonts live on only in the labels that still hold them.
  float scale = TextureCache::get().getContext().scale();
  if (scale != ttfScale_) {
    std::erase_if(fonts_, [](const auto& entry) { return entry.first.find('@') != std::string::npos; });
    std::erase_if(failed_, [](const auto& entry) { return entry.first.find('@') != std::string::npos; });
    GlyphPages::startAfresh();
    ttfScale_ = scale;
  }
  std::string key = format("%s@%g", file.c_str(), size);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
  if (failed_.count(key)) return nullptr;
  std::string path = file == kSystemFontFile ? file : assets::fullPath(file);
  auto* font = new TrueTypeFont();
  if (path.empty() || size <= 0 || !font->init(path, size, TextureCache::get().getContext())) {
    delete font;
    failed_[key] = true;
    logOnce(format("render: missing font %s", file.c_str()));
    return nullptr;
  }
  fonts_[key] = font;
  font->release();
  return font;
}

Font* FontCache::bitmap(const std::string& file) {
  if (auto it = fonts_.find(file); it != fonts_.end()) return it->second.get();
  if (failed_.count(file)) return nullptr;
  std::vector<uint8_t> bytes;
  Font* font = nullptr;
  // Known by path, like pending textures: the search paths may have changed since.
  if (auto it = preloaded_.find(preloaded_.empty() ? std::string() : assets::fullPath(file));
      it != preloaded_.end()) {
    font = parseBitmapFont(it->second, file);
    preloaded_.erase(it);
  } else if (!assets::readBytes(file, bytes)) {
    logOnce(format("render: missing font %s", file.c_str()));
  } else {
    font = parseBitmapFont(std::string(bytes.begin(), bytes.end()), file);
  }
  if (!font) {
    failed_[file] = true;
    return nullptr;
  }
  fonts_[file] = font;
  return font;
}

void FontCache::preloadBitmap(const std::string& file) {
  std::string path = assets::fullPath(file);
  std::vector<uint8_t> bytes;
  if (fonts_.count(file) || path.empty() || preloaded_.count(path) || !assets::readBytesAt(path, bytes))
    return;
  std::string text(bytes.begin(), bytes.end());
  TextureCache::get().preload(bitmapFontPages(text, file));
  preloaded_[path] = std::move(text);
}

Font* FontCache::system(float size) { return ttf(kSystemFontFile, size); }

void FontCache::removeAll() {
  fonts_.clear();
  GlyphPages::startAfresh();
  failed_.clear();
  preloaded_.clear();
}

}  // namespace engine
