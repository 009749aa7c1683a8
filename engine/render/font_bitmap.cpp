// AngelCode BMFont text format: "common lineHeight= base=", "page id= file=", "chars count=",
// "char id= x= y= width= height= xoffset= yoffset= xadvance= page=", "kerning first= second= amount=".
// A file that ends before its announced chars, or names a missing page, is refused as a whole.
#include <cerrno>
#include <climits>
#include <cstdint>
#include <map>
#include <sstream>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/render/asset_io.h"
#include "engine/render/font.h"

namespace engine {
namespace {

using Fields = std::map<std::string, std::string>;

// Splits `tag key=value key="quoted value" ...`.
std::string parseLine(const std::string& line, Fields& fields) {
  std::istringstream in(line);
  std::string tag;
  in >> tag;
  std::string rest;
  std::getline(in, rest);
  size_t i = 0;
  while (i < rest.size()) {
    while (i < rest.size() && rest[i] == ' ') ++i;
    size_t eq = rest.find('=', i);
    if (eq == std::string::npos) break;
    std::string key = rest.substr(i, eq - i);
    size_t v = eq + 1, end;
    if (v < rest.size() && rest[v] == '"') {
      end = rest.find('"', v + 1);
      if (end == std::string::npos) end = rest.size();
      fields[key] = rest.substr(v + 1, end - v - 1);
      i = end + 1;
    } else {
      end = rest.find(' ', v);
      if (end == std::string::npos) end = rest.size();
      fields[key] = rest.substr(v, end - v);
      i = end;
    }
  }
  return tag;
}

bool number(const Fields& f, const char* key, int& out) {
  auto it = f.find(key);
  if (it == f.end() || it->second.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(it->second.c_str(), &end, 10);
  if (*end != '\0' && *end != '\r') return false;
  // Beyond what an int holds is no font's value; refusing it keeps the glyph arithmetic in range.
  if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

class BitmapFont : public Font {
 public:
  bool init(const std::string& text, const std::string& file) {
    if (parse(text, file)) return true;
    logOnce(format("render: truncated font %s", file.c_str()));
    return false;
  }

  bool parse(const std::string& text, const std::string& file) {
    std::istringstream in(text);
    std::string line;
    int announced = -1, read = 0;
    bool common = false;
    while (std::getline(in, line)) {
      Fields f;
      std::string tag = parseLine(line, f);
      if (tag == "common") {
        common = number(f, "lineHeight", lineHeight_);
      } else if (tag == "page") {
        if (!addPage(f, file)) return false;
      } else if (tag == "chars") {
        number(f, "count", announced);
      } else if (tag == "char") {
        if (!addChar(f)) return false;
        ++read;
      } else if (tag == "kerning") {
        int a = 0, b = 0, amount = 0;
        if (number(f, "first", a) && number(f, "second", b) && number(f, "amount", amount))
          kerning_[key(static_cast<char32_t>(a), static_cast<char32_t>(b))] = static_cast<float>(amount);
      }
    }
    return common && !pages_.empty() && read > 0 && (announced < 0 || read >= announced);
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
  static uint64_t key(char32_t a, char32_t b) { return (static_cast<uint64_t>(a) << 32) | b; }

  bool addPage(const Fields& f, const std::string& file) {
    int id = 0;
    auto name = f.find("file");
    if (!number(f, "id", id) || name == f.end()) return false;
    Texture* texture = TextureCache::get().addImage(assets::directoryOf(file) + name->second);
    if (!texture) return false;
    pages_[id] = texture;
    return true;
  }

  bool addChar(const Fields& f) {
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
    bool inside =
        x >= 0 && y >= 0 && int64_t{x} + w <= t->getPixelsWide() && int64_t{y} + h <= t->getPixelsHigh();
    if (w > 0 && h > 0 && inside) {
      g.frame = new SpriteFrame();
      g.frame->release();
      float fw = static_cast<float>(w), fh = static_cast<float>(h);
      g.frame->init(t, {static_cast<float>(x), static_cast<float>(y), fw, fh}, false, {}, {fw, fh}, "");
      g.frame->setPixelsPerUnit(1);
    }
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
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.starts_with("page ")) continue;
    Fields f;
    parseLine(line, f);
    if (auto name = f.find("file"); name != f.end())
      pages.push_back(assets::directoryOf(file) + name->second);
  }
  return pages;
}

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
