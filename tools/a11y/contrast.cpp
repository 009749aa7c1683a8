// Contrast by pixels: the commonest luminance of a label's box is what lies behind the text, and the
// glyphs are the pixels farthest from it. Anti-aliased edges sit between the two, so the text's
// luminance is taken at the 80th percentile of the distance, not at its extreme.
#include "contrast.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>

namespace contrast {
namespace {

double channel(uint8_t c) {
  const double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double pixelLuminance(const Image& image, int x, int y) {
  const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
  return luminance(p[0], p[1], p[2]);
}

PixelRect clipped(const Image& image, PixelRect r) {
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  const int x1 = std::min(r.x + r.w, image.width), y1 = std::min(r.y + r.h, image.height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool contains(const PixelRect& r, int x, int y) {
  return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

struct Place {
  double scale = 1, originX = 0, originY = 0, frameHeight = 0, css = 1;
  // A dump box [x, y, w, h] (design units, y up) in device pixels, y down.
  PixelRect pixels(const rapidjson::Value& box) const {
    const double x = (box[0].GetDouble() - originX) * scale, y = (box[1].GetDouble() - originY) * scale;
    const double w = box[2].GetDouble() * scale, h = box[3].GetDouble() * scale;
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(frameHeight - y - h)),
            static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
  }
};

bool isBox(const rapidjson::Value& node) {
  auto it = node.FindMember("box");
  if (it == node.MemberEnd() || !it->value.IsArray() || it->value.Size() != 4) return false;
  for (const auto& v : it->value.GetArray())
    if (!v.IsNumber()) return false;
  return true;
}

std::string stringOf(const rapidjson::Value& node, const char* name) {
  auto it = node.FindMember(name);
  return it != node.MemberEnd() && it->value.IsString() ? it->value.GetString() : "";
}

// A hidden node hides its children; a transparent one (a layer's colour) only itself.
bool visible(const rapidjson::Value& node) {
  auto it = node.FindMember("visible");
  return it == node.MemberEnd() || !it->value.IsBool() || it->value.GetBool();
}

bool opaque(const rapidjson::Value& node) {
  auto it = node.FindMember("opacity");
  return it == node.MemberEnd() || !it->value.IsNumber() || it->value.GetDouble() > 0;
}

// Buttons, and the wheel's tiles (the splash screen's title tiles are only a picture).
bool isTarget(const std::string& type, const std::string& parentType, const rapidjson::Value& node) {
  if (type != "ui::PushButton" && !(type == "Letter" && parentType == "LetterView")) return false;
  auto enabled = node.FindMember("enabled");
  return enabled == node.MemberEnd() || !enabled->value.IsBool() || enabled->value.GetBool();
}

// The game's overlays that cover the screen behind them: only the front-most one is seen and
// measured, with what it holds.
bool isOverlay(const rapidjson::Value& node) {
  static const char* const kTypes[] = {"StoreScene",     "ChooseLanguagePane", "AccessibilityPane",
                                       "WheelOfFortune", "RateView",           "ExtraWordsView"};
  const std::string type = stringOf(node, "type");
  for (const char* t : kTypes)
    if (type == t) return true;
  return stringOf(node, "name") == "adVideo";
}

// The last overlay in drawing order (depth first), or nullptr.
const rapidjson::Value* frontOverlay(const rapidjson::Value& node) {
  if (!node.IsObject() || !visible(node)) return nullptr;
  const rapidjson::Value* found = isOverlay(node) ? &node : nullptr;
  auto kids = node.FindMember("children");
  if (kids != node.MemberEnd() && kids->value.IsArray())
    for (const auto& kid : kids->value.GetArray())
      if (const rapidjson::Value* inner = frontOverlay(kid)) found = inner;
  return found;
}

struct Walk {
  const Image& image;
  const Place& place;
  bool all;
  std::vector<Finding>& out;

  // A label drawn on its parent (a tile, a box, a button) is measured within the parent: its own
  // box can reach past the parent's edge, where another colour lies.
  void text(const rapidjson::Value& node, const std::string& text, const PixelRect* parent) {
    PixelRect r = place.pixels(node["box"]);
    if (parent && contains(*parent, r.x + r.w / 2, r.y + r.h / 2)) r = intersection(r, *parent);
    const TextContrast c = measureText(image, r);
    if (!c.measured) return;
    const double height = r.h / place.css;
    const double limit = height >= kLargeTextBox ? kLargeTextLimit : kTextLimit;
    if (all || c.ratio < limit) out.push_back({"contrast", text, c.ratio, limit, r.w / place.css, height});
  }
  void target(const rapidjson::Value& node, const std::string& type) {
    const PixelRect r = place.pixels(node["box"]);
    const double w = r.w / place.css, h = r.h / place.css, side = std::min(w, h);
    std::string name = stringOf(node, "name");
    if (name.empty()) name = stringOf(node, "text");
    if (name.empty()) name = type;
    if (all || side < kTargetLimit) out.push_back({"target", name, side, kTargetLimit, w, h});
  }
  void visit(const rapidjson::Value& node, const PixelRect* parent, const std::string& parentType) {
    if (!node.IsObject() || !visible(node)) return;
    const std::string type = stringOf(node, "type"), label = stringOf(node, "text");
    PixelRect own;
    const bool boxed = isBox(node);
    if (boxed) {
      own = place.pixels(node["box"]);
      if (opaque(node) && type == "Label" && label.find_first_not_of(' ') != std::string::npos)
        text(node, label, parent);
      if (opaque(node) && isTarget(type, parentType, node)) target(node, type);
    }
    auto kids = node.FindMember("children");
    if (kids != node.MemberEnd() && kids->value.IsArray())
      for (const auto& kid : kids->value.GetArray()) visit(kid, boxed ? &own : nullptr, type);
  }
};

}  // namespace

double luminance(uint8_t r, uint8_t g, uint8_t b) {
  return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

double ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

TextContrast measureText(const Image& image, PixelRect rect) {
  const PixelRect r = clipped(image, rect);
  if (r.w < 3 || r.h < 3) return {};
  std::vector<double> lum;
  lum.reserve(static_cast<size_t>(r.w) * r.h);
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) lum.push_back(pixelLuminance(image, x, y));
  // The background is the most common luminance (glyphs cover less of a label's box than what
  // lies behind them), in bins of 1/64, taken at the mean of its bin.
  constexpr int kBins = 64;
  std::vector<int> count(kBins, 0);
  std::vector<double> sum(kBins, 0);
  for (double l : lum) {
    const int bin = std::min(kBins - 1, static_cast<int>(l * kBins));
    ++count[bin];
    sum[bin] += l;
  }
  const int mode = static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
  const double background = sum[mode] / count[mode];
  std::vector<std::pair<double, double>> apart;  // distance from the background, luminance
  for (double l : lum)
    if (std::abs(l - background) > 0.02) apart.emplace_back(std::abs(l - background), l);
  if (apart.empty()) return {};
  const auto at = apart.begin() + static_cast<long>(apart.size() * 8 / 10);
  std::nth_element(apart.begin(), at, apart.end());
  return {true, ratio(background, at->second), background, at->second};
}

std::vector<Finding> report(const std::string& dumpJson, const Image& image, double cssRatio, bool all,
                            std::string& error) {
  rapidjson::Document doc;
  doc.Parse(dumpJson.c_str(), dumpJson.size());
  if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("view") || !doc.HasMember("scene") ||
      !doc["view"].IsObject()) {
    error = "not a scene dump";
    return {};
  }
  const rapidjson::Value& view = doc["view"];
  auto pair = [&](const char* name, int i) {
    auto it = view.FindMember(name);
    return it != view.MemberEnd() && it->value.IsArray() && it->value.Size() == 2 && it->value[i].IsNumber()
               ? it->value[i].GetDouble()
               : 0.0;
  };
  Place place;
  const double visibleWidth = pair("visible", 0);
  if (visibleWidth <= 0 || pair("frame", 0) <= 0 || cssRatio <= 0) {
    error = "the dump's view has no frame or visible size";
    return {};
  }
  place.scale = pair("frame", 0) / visibleWidth;
  place.originX = pair("origin", 0);
  place.originY = pair("origin", 1);
  place.frameHeight = pair("frame", 1);
  place.css = cssRatio;
  std::vector<Finding> out;
  const rapidjson::Value* overlay = frontOverlay(doc["scene"]);
  Walk{image, place, all, out}.visit(overlay ? *overlay : doc["scene"], nullptr, "");
  return out;
}

}  // namespace contrast
