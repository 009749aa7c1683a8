// Text: TrueType, bitmap-font and system-font labels with alignment, dimensions and wrapping. Every
// letter is a glyph-atlas quad; getLetter turns one into a sprite child that can be animated alone.
#pragma once

#include <string>
#include <vector>

#include "engine/nodes/sprite.h"
#include "engine/render/font.h"
#include "engine/scene/node.h"

namespace engine {

class Font;
struct Glyph;

enum class TextHAlignment { left, center, right };
enum class TextVAlignment { top, center, bottom };

class Label : public Node {
 public:
  // A label in a TrueType font file at a size; dimensions of 0 follow the text.
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              const Size& dimensions = {}, TextHAlignment h = TextHAlignment::left,
                              TextVAlignment v = TextVAlignment::top);
  // A label in a bitmap font (.fnt); maxLineWidth of 0 does not wrap.
  static Label* createWithBMFont(const std::string& fontFile, const std::string& text,
                                 TextHAlignment h = TextHAlignment::left, float maxLineWidth = 0);
  // A label in the system font (the name is kept for the dump; DejaVu Sans draws it).
  static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                     const Size& dimensions = {}, TextHAlignment h = TextHAlignment::left,
                                     TextVAlignment v = TextVAlignment::top);
  // An empty system-font label.
  static Label* create() { return createObject<Label>(); }
  bool init() override;

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  // Code points in the text (letters, spaces and line breaks).
  int getStringLength() const { return static_cast<int>(codepoints_.size()); }

  // Font changes: a TTF file, a bitmap font file, the system font; the size applies to TTF and system.
  void setTTFFont(const std::string& file, float size);
  void setBMFontFilePath(const std::string& file);
  void setSystemFont(const std::string& name, float size);
  void setFontSize(float size);
  float getFontSize() const { return size_; }
  const std::string& getFontName() const { return fontName_; }

  void setAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
  void setAlignment(TextHAlignment h, TextVAlignment v);
  void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
  void setVerticalAlignment(TextVAlignment v) { setAlignment(hAlign_, v); }
  TextHAlignment getHorizontalAlignment() const { return hAlign_; }
  TextVAlignment getVerticalAlignment() const { return vAlign_; }
  // A fixed box: a width above 0 wraps lines to it, a height above 0 fixes the height.
  void setDimensions(float width, float height);
  Size getDimensions() const { return dimensions_; }
  // The wrapping width alone (the height follows the text).
  void setWidth(float width) { setDimensions(width, dimensions_.height); }
  void setTextColor(const Color4B& color);
  const Color4B& getTextColor() const { return textColor_; }

  // The sprite of the letter at a code-point index, or nullptr for spaces, line breaks and
  // indices out of range. The sprite draws in place of the letter from then on.
  Sprite* getLetter(int index);
  // The number of lines after wrapping.
  int getLineCount() const { return lines_; }

  void draw(Renderer& renderer, const DrawState& state) override;
  void describe(NodeInfo& info) const override;

 protected:
  Rect getOwnDrawBounds() const override;

 private:
  struct Placed {
    const Glyph* glyph = nullptr;
    Vec2 center;               // of the glyph quad, in label space
    Sprite* letter = nullptr;  // child sprite once requested
  };
  enum class Kind { ttf, bitmap, system };

  void setFont(Kind kind, const std::string& name, float size);
  void layout();
  std::vector<std::vector<size_t>> breakLines(float limit);
  float advanceOf(size_t i, size_t next) const;

  Kind kind_ = Kind::system;
  std::string fontName_;
  float size_ = 12;
  RefPtr<Font> font_;  // held: the cache lets go of fonts drawn for an older content scale
  std::string text_;
  std::u32string codepoints_;
  std::vector<Placed> placed_;
  TextHAlignment hAlign_ = TextHAlignment::left;
  TextVAlignment vAlign_ = TextVAlignment::top;
  Size dimensions_;
  Color4B textColor_;
  Node* letters_ = nullptr;  // holds letter sprites and carries the text colour down to them
  int lines_ = 0;
};

// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string decodeUtf8(const std::string& text);

}  // namespace engine
