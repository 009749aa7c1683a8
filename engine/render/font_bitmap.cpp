// AngelCode BMFont text format: "common lineHeight= base=", "page id= file=", "chars count=",
// "char id= x= y= width= height= xoffset= yoffset= xadvance= page=", "kerning first= second= amount=".
// A file that ends before its announced chars, or names a missing page, is refused as a whole.
#include <charconv>
#include <climits>
#include <cstdint>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/asset_io.h"
#include "engine/render/font.h"

namespace engine {
namespace {

// One line's tag and its key=value fields, as views into the font's text.
struct Fields {
  // The views point into the text given to parseLine, so they are good only while that text lives
  // and until the next line is parsed. Keys are unique.
  std::vector<std::pair<std::string_view, std::string_view>> pairs;
  // A null answer means the key is absent; a key with nothing after its '=' gives an empty view
  // instead.
  const std::string_view* find(std::string_view key) const {
    for (const auto& [k, v] : pairs)
      if (k == key) return &v;
    return nullptr;
  }
};

// Written out so that bytes above 127 may be passed as they are; std::isspace does not accept a
// negative char.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Splits `tag key=value key="quoted value" ...` (a key given twice keeps its last value).
std::string_view parseLine(std::string_view line, Fields& fields) {
  fields.pairs.clear();
  size_t i = 0;
  while (i < line.size() && isBlank(line[i])) ++i;
  size_t tagEnd = i;
  while (tagEnd < line.size() && !isBlank(line[tagEnd])) ++tagEnd;
  std::string_view tag = line.substr(i, tagEnd - i), rest = line.substr(tagEnd);
  i = 0;
  while (i < rest.size()) {
    while (i < rest.size() && rest[i] == ' ') ++i;
    // For "char id=65 x=3", rest is " id=65 x=3": i is 1, eq is 3, the key is "id", the value
    // "65", and i moves on to 6.
    size_t eq = rest.find('=', i);
    if (eq == std::string_view::npos) break;
    std::string_view key = rest.substr(i, eq - i), value;
    size_t v = eq + 1, end;
    if (v < rest.size() && rest[v] == '"') {
      end = rest.find('"', v + 1);
      // A quote that is never closed takes the rest of the line; i then lies past the end and the
      // loop stops.
      if (end == std::string_view::npos) end = rest.size();
      value = rest.substr(v + 1, end - v - 1);
      i = end + 1;
    } else {
      // Only a space ends an unquoted value, so the last one on a line ending in "\r\n" keeps its
      // '\r', which number() allows for.
      end = rest.find(' ', v);
      if (end == std::string_view::npos) end = rest.size();
      value = rest.substr(v, end - v);
      i = end;
    }
    bool seen = false;
    for (auto& [k, old] : fields.pairs)
      if (k == key) old = value, seen = true;
    if (!seen) fields.pairs.emplace_back(key, value);
  }
  return tag;
}

// A decimal int, optionally signed; what follows it may only be a line's '\r'.
bool number(const Fields& f, std::string_view key, int& out) {
  const std::string_view* found = f.find(key);
  // Each failure leaves out as it was, so a caller's default survives a missing or malformed
  // field.
  if (!found || found->empty()) return false;
  std::string_view text = *found;
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  // std::from_chars takes a '-' but no '+'.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long long v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // "12" and "12\r" pass; "12.5" and "12px" are refused. The end is compared first so that *end is
  // never read past the text.
  if (ec != std::errc() || (end != text.data() + text.size() && *end != '\r')) return false;
  // Beyond what an int holds is no font's value; refusing it keeps the glyph arithmetic in range.
  if (v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

// Calls fn with each line of text, without its '\n'.
template <typename Fn>
void forEachLine(std::string_view text, Fn fn) {
  while (!text.empty()) {
    // A last line without '\n' is passed on too: substr with npos takes all that is left.
    size_t end = text.find('\n');
    fn(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

// Filled once by parse and only looked up afterwards, so the Glyph pointers it hands out stay good
// as long as the font does.
class BitmapFont : public Font {
 public:
  bool init(const std::string& text, const std::string& file) {
    if (parse(text, file)) return true;
    logOnce(format("render: truncated font %s", file.c_str()));
    return false;
  }

  bool parse(const std::string& text, const std::string& file) {
    // -1 stands for no usable count; one char line is then enough.
    int announced = -1, read = 0;
    bool common = false, broken = false;
    Fields f;
    forEachLine(text, [&](std::string_view line) {
      // forEachLine cannot be stopped from here, so the lines after a failure are skipped one by
      // one.
      if (broken) return;
      std::string_view tag = parseLine(line, f);
      if (tag == "common") {
        common = number(f, "lineHeight", lineHeight_);
      } else if (tag == "page") {
        // A page line must come before the chars that use it, because addChar looks its page up at
        // once.
        broken = !addPage(f, file);
      } else if (tag == "chars") {
        number(f, "count", announced);
      } else if (tag == "char") {
        broken = !addChar(f);
        ++read;
      } else if (tag == "kerning") {
        int a = 0, b = 0, amount = 0;
        // An incomplete kerning line is passed over; unlike a bad page or char it does not refuse
        // the font.
        if (number(f, "first", a) && number(f, "second", b) && number(f, "amount", amount))
          kerning_[key(static_cast<char32_t>(a), static_cast<char32_t>(b))] = static_cast<float>(amount);
      }
    });
    // With count=95, 90 char lines are refused and 96 accepted. Lines are counted, not distinct
    // ids.
    return !broken && common && !pages_.empty() && read > 0 && (announced < 0 || read >= announced);
  }

  const Glyph* glyph(char32_t c) override {
    auto it = glyphs_.find(c);
    return it == glyphs_.end() ? nullptr : &it->second;
  }
  float getLineHeight() const override { return static_cast<float>(lineHeight_); }
  float kerning(char32_t a, char32_t b) override {
    auto it = kerning_.find(key(a, b));
    return it == kerning_.end() ? 0 : it->second;
  }

 private:
  // The first code point fills the upper 32 bits, so the pair (65, 86) has another key than (86,
  // 65). The cast must come before the shift, which a 32-bit value could not hold.
  static uint64_t key(char32_t a, char32_t b) { return (static_cast<uint64_t>(a) << 32) | b; }

  bool addPage(const Fields& f, const std::string& file) {
    int id = 0;
    const std::string_view* name = f.find("file");
    if (!number(f, "id", id) || !name) return false;
    // "fonts/a.fnt" naming "a_0.png" asks for "fonts/a_0.png", the same string bitmapFontPages
    // lists for preloading.
    Texture* texture = TextureCache::get().addImage(assets::directoryOf(file) + std::string(*name));
    if (!texture) return false;
    pages_[id] = texture;
    return true;
  }

  bool addChar(const Fields& f) {
    // Only page has a default; the others are read only after all eight number() calls have
    // succeeded.
    int id, x, y, w, h, xo, yo, adv, page = 0;
    if (!number(f, "id", id) || !number(f, "x", x) || !number(f, "y", y) || !number(f, "width", w) ||
        !number(f, "height", h) || !number(f, "xoffset", xo) || !number(f, "yoffset", yo) ||
        !number(f, "xadvance", adv))
      return false;
    number(f, "page", page);
    auto it = pages_.find(page);
    if (it == pages_.end()) return false;
    Texture* t = it->second.get();
    Glyph g;
    g.xOffset = static_cast<float>(xo), g.yOffset = static_cast<float>(yo);
    g.width = static_cast<float>(w), g.height = static_cast<float>(h), g.advance = static_cast<float>(adv);
    // Added as 64-bit values, since x and w may each be as large as an int allows.
    bool inside =
        x >= 0 && y >= 0 && int64_t{x} + w <= t->getPixelsWide() && int64_t{y} + h <= t->getPixelsHigh();
    // A glyph without ink, or with a rectangle outside its page, gets no frame but keeps its
    // advance, so the pen still moves.
    if (w > 0 && h > 0 && inside) {
      g.frame = new SpriteFrame();
      // The RefPtr holds a reference of its own; this drops the one that came with new.
      g.frame->release();
      float fw = static_cast<float>(w), fh = static_cast<float>(h);
      g.frame->init(t, {static_cast<float>(x), static_cast<float>(y), fw, fh}, false, {}, {fw, fh}, "");
      g.frame->setPixelsPerUnit(1);
    }
    // An id given twice keeps its last glyph.
    glyphs_[static_cast<char32_t>(id)] = g;
    return true;
  }

  int lineHeight_ = 0;
  std::map<int, RefPtr<Texture>> pages_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::unordered_map<uint64_t, float> kerning_;
};

}  // namespace

std::vector<std::string> bitmapFontPages(const std::string& text, const std::string& file) {
  std::vector<std::string> pages;
  Fields f;
  forEachLine(text, [&](std::string_view line) {
    // Only page lines are split into fields; the many char lines cost no more than this
    // comparison.
    if (!line.starts_with("page ")) return;
    parseLine(line, f);
    if (const std::string_view* name = f.find("file"))
      pages.push_back(assets::directoryOf(file) + std::string(*name));
  });
  return pages;
}

// The font comes back autoreleased, so a caller that wants to keep it must take a reference, as
// FontCache does by storing it.
Font* parseBitmapFont(const std::string& text, const std::string& file) {
  auto* font = new BitmapFont();
  if (!font->init(text, file)) {
    delete font;
    return nullptr;
  }
  font->autorelease();
  return font;
}

}  // namespace engine
