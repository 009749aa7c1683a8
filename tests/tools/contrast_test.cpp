// The contrast and size report's measures: WCAG's luminance and ratio, a text's contrast read from
// pixels, and the texts and tap targets of a dump listed against the limits in CSS pixels.
#include "contrast.h"

#include <gtest/gtest.h>

namespace {

using contrast::Image;

// w x h pixels of one colour.
Image filled(int w, int h, uint8_t v) {
  Image image{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, v)};
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

void paint(Image& image, contrast::PixelRect r, uint8_t v) {
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x)
      for (int c = 0; c < 3; ++c) image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + c] = v;
}

TEST(Contrast, RatiosOfKnownColours) {
  EXPECT_NEAR(contrast::ratio(contrast::luminance(255, 255, 255), contrast::luminance(0, 0, 0)), 21, 1e-9);
  // #777777 on white is the classic just-failing grey.
  EXPECT_NEAR(contrast::ratio(contrast::luminance(0x77, 0x77, 0x77), 1), 4.48, 0.01);
  EXPECT_NEAR(contrast::ratio(0.3, 0.3), 1, 1e-12);
}

TEST(Contrast, TextIsMeasuredAgainstTheEdgeOfItsBox) {
  Image image = filled(60, 30, 0x77);
  paint(image, {20, 10, 20, 8}, 255);  // the glyphs
  paint(image, {20, 18, 20, 1}, 200);  // an anti-aliased row
  auto c = contrast::measureText(image, {10, 5, 40, 20});
  ASSERT_TRUE(c.measured);
  EXPECT_NEAR(c.ratio, 4.48, 0.01);
  // A box of background only, or outside the image, measures nothing.
  EXPECT_FALSE(contrast::measureText(image, {0, 0, 10, 10}).measured);
  EXPECT_FALSE(contrast::measureText(image, {100, 100, 10, 10}).measured);
}

TEST(Contrast, DumpTextsAndTargetsAgainstTheLimits) {
  Image image = filled(200, 200, 0);
  // A 2x frame: the label [10, 60, 40, 20] in design units is pixels [20, 40, 80, 40], y down.
  paint(image, {40, 50, 40, 20}, 0x40);
  const std::string dump = R"({"view": {"frame": [200, 200], "visible": [100, 100], "origin": [0, 0]},
    "scene": {"type": "Scene", "box": [0, 0, 100, 100], "children": [
      {"type": "Label", "text": "dim", "box": [10, 60, 40, 20]},
      {"type": "ui::PushButton", "name": "small", "box": [0, 0, 30, 30], "enabled": true},
      {"type": "ui::PushButton", "name": "off", "box": [0, 0, 10, 10], "enabled": false},
      {"type": "LetterView", "box": [50, 0, 50, 50], "children": [{"type": "Letter", "box": [50, 0, 50, 50]}]},
      {"type": "Letter", "box": [0, 50, 5, 5]},
      {"type": "Node", "visible": false, "box": [0, 0, 100, 100],
       "children": [{"type": "ui::PushButton", "name": "hidden", "box": [0, 0, 5, 5]}]}]}})";
  std::string error;
  // One CSS pixel per device pixel: the text is 40 px high (large) at about 2:1 and fails; the
  // targets are 60 and 100 px and pass; disabled and hidden ones, and tiles off the wheel, are not
  // targets.
  auto found = contrast::report(dump, image, 1, false, error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].kind, "contrast");
  EXPECT_EQ(found[0].what, "dim");
  EXPECT_NEAR(found[0].value, 2.03, 0.02);
  EXPECT_EQ(found[0].limit, 3);
  EXPECT_EQ(contrast::report(dump, image, 1, true, error).size(), 3u);

  // Four device pixels per CSS pixel: the text is small (4.5:1 applies) and the targets are 15 and 25 px.
  found = contrast::report(dump, image, 4, false, error);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].limit, 4.5);
  EXPECT_EQ(found[1].what, "small");
  EXPECT_DOUBLE_EQ(found[1].value, 15);
  EXPECT_EQ(found[1].limit, 44);
  EXPECT_EQ(found[2].what, "Letter");
  EXPECT_DOUBLE_EQ(found[2].value, 25);

  // Under an overlay only the overlay is seen: what lies behind its veil is not measured.
  const std::string covered = R"({"view": {"frame": [200, 200], "visible": [100, 100], "origin": [0, 0]},
    "scene": {"type": "Scene", "box": [0, 0, 100, 100], "children": [
      {"type": "ui::PushButton", "name": "behind", "box": [0, 0, 10, 10]},
      {"type": "StoreScene", "box": [10, 10, 80, 80], "children": [
        {"type": "ui::PushButton", "name": "buy", "box": [20, 20, 15, 15]}]}]}})";
  found = contrast::report(covered, image, 1, false, error);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].what, "buy");

  contrast::report("[1, 2]", image, 1, false, error);
  EXPECT_EQ(error, "not a scene dump");
}

}  // namespace
