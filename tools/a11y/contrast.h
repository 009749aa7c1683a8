// The contrast and size report's measures: the contrast ratio of a text against what is drawn
// behind it, read from a screenshot, and the size of every tap target in CSS pixels, read from the
// scene dump of the same frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace contrast {

// An RGBA image, rows top to bottom.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

// A rectangle of pixels, y down.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// The relative luminance of an sRGB colour (0 black to 1 white).
double luminance(uint8_t r, uint8_t g, uint8_t b);
// The contrast ratio of two luminances, 1 to 21.
double ratio(double a, double b);

// A text's contrast: the background is the rectangle's commonest luminance, the text the typical
// luminance of the pixels that differ from it most. measured is false for a rectangle
// outside the image or one with no pixel apart from its background.
struct TextContrast {
  bool measured = false;
  double ratio = 1, background = 0, text = 0;
};
TextContrast measureText(const Image& image, PixelRect rect);

// One line of the report.
struct Finding {
  std::string kind;              // "contrast" or "target"
  std::string what;              // the text, or the target's name (its title when it has none)
  double value = 0;              // the ratio, or the target's shorter side in CSS pixels
  double limit = 0;              // 4.5 or 3 (large text), or 44
  double width = 0, height = 0;  // the box in CSS pixels
};

// The WCAG limits the report applies, and the height from which a text counts as large (18.66 CSS
// px of bold type, the game's texts being bold, in a line box about 1.2 times as high).
constexpr double kTextLimit = 4.5, kLargeTextLimit = 3, kTargetLimit = 44, kLargeTextBox = 22.4;

// Every text and tap target of a dump measured on its screenshot; with all, those that pass too.
// cssRatio is the device pixels per CSS pixel of the frame. error is set for a dump that is not one.
std::vector<Finding> report(const std::string& dumpJson, const Image& image, double cssRatio, bool all,
                            std::string& error);

}  // namespace contrast
