// Fonts as glyph atlases: bitmap fonts (AngelCode text .fnt with PNG pages) and TrueType fonts whose
// glyphs are rendered on demand into atlas pages, so every label draws letters as textured quads.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/object.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"

namespace engine {

// One glyph: where it sits in its atlas and how it moves the pen, in design units.
struct Glyph {
  RefPtr<SpriteFrame> frame;  // nullptr for glyphs without ink (spaces)
  float xOffset = 0;          // from the pen to the glyph's left edge
  float yOffset = 0;          // from the line's top down to the glyph's top edge
  float width = 0, height = 0;
  float advance = 0;
};

class Font : public Object {
 public:
  // The glyph of a code point, or nullptr when the font has none.
  virtual const Glyph* glyph(char32_t c) = 0;
  // Distance between baselines of consecutive lines.
  virtual float getLineHeight() const = 0;
  // Extra advance between two code points.
  virtual float kerning(char32_t a, char32_t b) {
    (void)a, (void)b;
    return 0;
  }
  // Sends glyphs rendered since the last call to their textures.
  virtual void upload() {}
};

class FontCache {
 public:
  static FontCache& get();
  // A TrueType font file at a size (design units); nullptr (logged once) when unusable.
  Font* ttf(const std::string& file, float size);
  // An AngelCode text-format bitmap font; nullptr (logged once) when missing or truncated.
  Font* bitmap(const std::string& file);
  // Reads a bitmap font file now and starts decoding its pages on worker threads; bitmap() of the
  // same file uses both.
  void preloadBitmap(const std::string& file);
  // The system font (DejaVu Sans) at a size.
  Font* system(float size);
  void removeAll();

 private:
  std::map<std::string, RefPtr<Font>> fonts_;  // TrueType keys are "file@size", bitmap keys the file
  std::map<std::string, bool> failed_;
  float ttfScale_ = 0;  // the content scale the cached TrueType fonts were drawn for
  std::map<std::string, std::string> preloaded_;  // bitmap font text by full path
};

// The system font file.
extern const char* const kSystemFontFile;

// The page images a .fnt file names, relative to the asset root.
std::vector<std::string> bitmapFontPages(const std::string& text, const std::string& file);

// Parses the text of a .fnt file; pages are loaded relative to the font's directory. Exposed for tests.
Font* parseBitmapFont(const std::string& text, const std::string& file);

}  // namespace engine
