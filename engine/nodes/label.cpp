// Label layout: lines break at '\n' and, with a width, between words (a word longer than the width
// breaks between letters); lines align inside the label's box, the block aligns vertically.
#include "engine/nodes/label.h"

#include <utf8.h>

#include <algorithm>
#include <iterator>

#include "engine/render/font.h"

namespace engine {
namespace {

// Decodes text to code points, breaks it into lines and places one glyph quad per visible letter.
// Changes to text, font, alignment or dimensions run layout, which rebuilds placed_ with one entry
// per code point; getLetter, the bounds and draw all read that table. An entry without a glyph has
// nothing to draw. Text colour is applied apart from layout, since it moves nothing.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }

}  // namespace

std::u32string decodeUtf8(const std::string& text) {
  // Each broken sequence (bad lead byte, cut-off letter, overlong form, surrogate) shows as one mark.
  std::string valid;
  utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
  std::u32string out;
  // The unchecked decoder does no validation of its own, so it depends on the replacement step
  // above having run.
  utf8::unchecked::utf8to32(valid.begin(), valid.end(), std::back_inserter(out));
  return out;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment h, TextVAlignment v) {
  Label* label = create();
  // The fields are set directly, before the font call, because that call runs layout and must find
  // them in place. Going through the setters would lay the text out once for each.
  label->hAlign_ = h, label->vAlign_ = v, label->dimensions_ = dimensions;
  label->text_ = text;
  label->setTTFFont(fontFile, fontSize);
  return label;
}

Label* Label::createWithBMFont(const std::string& fontFile, const std::string& text, TextHAlignment h,
                               float maxLineWidth) {
  Label* label = create();
  label->hAlign_ = h, label->dimensions_ = {maxLineWidth, 0};
  label->text_ = text;
  label->setBMFontFilePath(fontFile);
  return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment h, TextVAlignment v) {
  Label* label = create();
  label->hAlign_ = h, label->vAlign_ = v, label->dimensions_ = dimensions;
  label->text_ = text;
  label->setSystemFont(fontName, fontSize);
  return label;
}

// letters_ must exist before setTextColor or getLetter is used. Colour cascades from the label
// through letters_ to the sprites, which is why both levels enable it. The font call at the end
// gives even an empty label a font request and a first layout.
bool Label::init() {
  setAnchorPoint({0.5f, 0.5f});
  setCascadeColorEnabled(true);
  letters_ = Node::create();
  letters_->setCascadeColorEnabled(true);
  addChild(letters_);
  setFont(Kind::system, "", size_);
  return true;
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  layout();
}

void Label::setFont(Kind kind, const std::string& name, float size) {
  kind_ = kind, fontName_ = name, size_ = size;
  FontCache& fonts = FontCache::get();
  font_ = kind == Kind::ttf      ? fonts.ttf(name, size)
          : kind == Kind::bitmap ? fonts.bitmap(name)
                                 : fonts.system(size);
  layout();
}

void Label::setTTFFont(const std::string& file, float size) { setFont(Kind::ttf, file, size); }
void Label::setBMFontFilePath(const std::string& file) { setFont(Kind::bitmap, file, size_); }
void Label::setSystemFont(const std::string& name, float size) { setFont(Kind::system, name, size); }

void Label::setFontSize(float size) {
  // Bitmap fonts are looked up by name alone, so a new size would change nothing for them.
  if (kind_ != Kind::bitmap && size != size_) setFont(kind_, fontName_, size);
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
  hAlign_ = h, vAlign_ = v;
  layout();
}

void Label::setDimensions(float width, float height) {
  // Negative values become 0, which means that side follows the text.
  dimensions_ = {std::max(0.f, width), std::max(0.f, height)};
  layout();
}

void Label::setTextColor(const Color4B& color) {
  assignLook(textColor_, color);
  letters_->setColor(color.rgb());
  letters_->setOpacity(color.a);
}

// Pen movement for code point i, with kerning towards its right neighbour. Passing
// codepoints_.size() as next means there is no neighbour. A letter the font lacks adds no advance
// of its own.
float Label::advanceOf(size_t i, size_t next) const {
  const Glyph* g = font_->glyph(codepoints_[i]);
  float a = g ? g->advance : 0;
  if (next < codepoints_.size()) a += font_->kerning(codepoints_[i], codepoints_[next]);
  return a;
}

// Returns lines as lists of indices into codepoints_; line breaks themselves are in no list. There
// is at least one line, even for empty text. With a limit of 50 and advances of 10, "aaa bbb"
// reaches 40 after the space, and 40 + 30 exceeds 50, so "bbb" starts a second line.
std::vector<std::vector<size_t>> Label::breakLines(float limit) {
  std::vector<std::vector<size_t>> lines(1);
  float width = 0;
  bool wrapped = false;  // the current line began by wrapping: its leading spaces are dropped
  auto newLine = [&](bool byWrap) {
    lines.emplace_back();
    width = 0;
    wrapped = byWrap;
  };
  const size_t n = codepoints_.size();
  for (size_t i = 0; i < n;) {
    char32_t c = codepoints_[i];
    if (c == U'\n') {
      newLine(false), ++i;
      continue;
    }
    if (isSpace(c)) {
      // Spaces after a typed line break are kept as indentation; those that would open a wrapped
      // line are skipped.
      if (!(wrapped && lines.back().empty())) lines.back().push_back(i), width += advanceOf(i, i + 1);
      ++i;
      continue;
    }
    size_t j = i;
    float word = 0;
    for (; j < n && codepoints_[j] != U'\n' && !isSpace(codepoints_[j]); ++j) word += advanceOf(j, j + 1);
    // The width > 0 test keeps a word that already starts its line from leaving an empty line
    // behind.
    if (limit > 0 && width > 0 && width + word > limit) newLine(true);
    for (; i < j; ++i) {
      float a = advanceOf(i, i + 1);
      // Splits words that are wider than a whole line. With a limit of 50 and advances of 10,
      // seven letters become five and two. A single letter wider than the limit still gets placed,
      // so the loop moves on.
      if (limit > 0 && width > 0 && width + a > limit && word > limit) newLine(true);
      lines.back().push_back(i);
      width += a;
    }
  }
  return lines;
}

// Rebuilds everything from text_. Sprites handed out by getLetter are detached first, because the
// assign below forgets them; callers must ask for their letters again after any change that lands
// here.
void Label::layout() {
  changedContent();
  for (Placed& p : placed_)
    if (p.letter) p.letter->removeFromParent();
  codepoints_ = decodeUtf8(text_);
  placed_.assign(codepoints_.size(), {});
  lines_ = 0;
  if (!font_) {
    setContentSize(dimensions_);
    return;
  }
  auto lines = breakLines(dimensions_.width);
  lines_ = static_cast<int>(lines.size());
  std::vector<float> widths;
  float widest = 0;
  for (size_t l = 0; l < lines.size(); ++l) {
    const auto& line = lines[l];
    float w = 0;
    size_t end = line.size();
    // Spaces where a line wraps do not count; spaces that end the text were typed on purpose (a
    // caption padded on both sides must stay centred).
    if (l + 1 < lines.size())
      while (end > 0 && isSpace(codepoints_[line[end - 1]])) --end;
    // The last counted letter gets no neighbour, so its kerning does not widen the line.
    for (size_t k = 0; k < end; ++k) w += advanceOf(line[k], k + 1 < end ? line[k + 1] : codepoints_.size());
    widths.push_back(w);
    widest = std::max(widest, w);
  }
  float lh = font_->getLineHeight(), block = lh * static_cast<float>(lines.size());
  Size size{dimensions_.width > 0 ? dimensions_.width : widest,
            dimensions_.height > 0 ? dimensions_.height : block};
  setContentSize(size);
  // The y of the first line's upper edge; y grows upwards, and each line steps down by lh. For a
  // box 100 high and a block of 40, top gives 100, center 70 and bottom 40.
  float top = vAlign_ == TextVAlignment::top      ? size.height
              : vAlign_ == TextVAlignment::center ? (size.height + block) / 2
                                                  : block;
  for (size_t l = 0; l < lines.size(); ++l, top -= lh) {
    // Space left over in the line: 40 for a width of 60 in a box of 100, so the pen starts at 0,
    // 20 or 40. It is negative when a line is wider than the box, and centred text then hangs over
    // both sides.
    float slack = size.width - widths[l];
    float pen = hAlign_ == TextHAlignment::left ? 0 : hAlign_ == TextHAlignment::center ? slack / 2 : slack;
    const auto& line = lines[l];
    for (size_t k = 0; k < line.size(); ++k) {
      size_t i = line[k];
      const Glyph* g = font_->glyph(codepoints_[i]);
      // Glyphs without a frame, such as blanks, leave the entry empty but still move the pen
      // below.
      if (g && g->frame)
        placed_[i] = {g, {pen + g->xOffset + g->width / 2, top - g->yOffset - g->height / 2}};
      pen += advanceOf(i, k + 1 < line.size() ? line[k + 1] : codepoints_.size());
    }
  }
}

Sprite* Label::getLetter(int index) {
  if (index < 0 || index >= static_cast<int>(placed_.size())) return nullptr;
  Placed& p = placed_[index];
  if (!p.glyph) return nullptr;
  if (!p.letter) {
    if (letters_->getParent() != this) addChild(letters_);  // someone removed all children
    // Created on the first request and reused after that. It starts at the centre of the glyph's
    // quad, so the letter does not jump when the sprite takes over.
    p.letter = Sprite::createWithSpriteFrame(p.glyph->frame.get());
    p.letter->setPosition(p.center);
    letters_->addChild(p.letter);
  }
  return p.letter;
}

Rect Label::getOwnDrawBounds() const {
  // Glyphs may reach past the box (offsets, a fixed height smaller than the text).
  Rect r = Node::getOwnDrawBounds();
  for (const Placed& p : placed_) {
    if (!p.glyph) continue;
    float x0 = std::min(r.minX(), p.center.x - p.glyph->width / 2);
    float y0 = std::min(r.minY(), p.center.y - p.glyph->height / 2);
    // The right-hand side still reads the old r, so the far edges are compared with the rectangle
    // as it was before this glyph.
    r = {x0, y0, std::max(r.maxX(), p.center.x + p.glyph->width / 2) - x0,
         std::max(r.maxY(), p.center.y + p.glyph->height / 2) - y0};
  }
  return r;
}

void Label::draw(Renderer& renderer, const DrawState& state) {
  if (!font_ || state.opacity <= 0) return;
  font_->upload();
  auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); };
  Color3B color{mul(state.color.r, textColor_.r), mul(state.color.g, textColor_.g),
                mul(state.color.b, textColor_.b)};
  DrawState tinted = state;
  tinted.opacity = state.opacity * (textColor_.a / 255.f);
  for (const Placed& p : placed_) {
    // A letter with a sprite is skipped here, otherwise it would show twice.
    if (!p.glyph || p.letter) continue;
    Rect box{p.center.x - p.glyph->width / 2, p.center.y - p.glyph->height / 2, p.glyph->width,
             p.glyph->height};
    drawFrame(renderer, *p.glyph->frame, box, tinted, color, BlendMode::alpha);
  }
}

void Label::describe(NodeInfo& info) const {
  info.text = text_;
  // An unnamed system font is reported by the file name of the font used for it.
  info.font = kind_ == Kind::system && fontName_.empty() ? std::string(kSystemFontFile) : fontName_;
}

}  // namespace engine
