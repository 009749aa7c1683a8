// End to end: the sandbox showcase drawn headless, saved as a PNG and sampled at a few pixels.
#include "engine/harness/sandbox.h"
#include "sandbox/sandbox.h"
#include "tests/engine/render/headless_gl.h"

namespace {

using engine::Color4B;
using engine::Engine;

// Aggregate: each entry of the sample table gives its values in this order, so moving a field
// silently changes what the numbers mean.
struct Sample {
  const char* what;
  float x, y;
  Color4B expected;
  // Largest accepted difference on each colour channel, inclusive: an expected 250 with tolerance
  // 3 accepts 247 to 253.
  int tolerance;
};

::testing::AssertionResult near(const Color4B& got, const Sample& s) {
  // The channels widen to int before the subtraction, and the smaller is taken from the larger, so
  // the distance is not negative. Alpha is left out of the comparison.
  auto d = [](int a, int b) { return a > b ? a - b : b - a; };
  if (d(got.r, s.expected.r) <= s.tolerance && d(got.g, s.expected.g) <= s.tolerance &&
      d(got.b, s.expected.b) <= s.tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << s.what << " at (" << s.x << ", " << s.y << "): got " << int(got.r)
                                       << "," << int(got.g) << "," << int(got.b);
}

TEST(Showcase, DrawsEachNodeAndWidget) {
  ASSERT_TRUE(testing_gl::ensureView(testing_gl::Drawing::gl)) << "no GL context";
  sandbox::registerEngineScenes();
  Engine::get().reset();
  Engine::get().runWithScene(engine::sandbox::create("engine_showcase"));
  // A fixed number of fixed steps, 40/60 or about two thirds of a second of scene time, makes the
  // sampled frame independent of how fast the machine runs.
  for (int i = 0; i < 40; ++i) Engine::get().step(1 / 60.f);
  std::string path = std::string(MORVIL_TEST_DIR) + "/../build/showcase.png";
  std::string error;
  // The path is the same in each run, so a picture from an earlier run may lie there. A failed
  // save has to stop the test before that picture gets sampled.
  ASSERT_TRUE(Engine::get().getRenderer()->saveScreenshot(path, error)) << error;
  testing_gl::Image image(path);
  ASSERT_NE(image.surface, nullptr);
  EXPECT_EQ(image.surface->w, 540);
  const Color4B grey{40, 40, 40, 255};
  const Sample samples[] = {
      {"atlas frame", 80, 880, {255, 0, 0, 255}, 2},
      {"rotated frame, top half", 180, 895, {0, 255, 0, 255}, 2},
      {"rotated frame, bottom half", 180, 865, {0, 0, 255, 255}, 2},
      {"trimmed frame, ink quadrant", 296, 864, {255, 255, 0, 255}, 2},
      {"trimmed frame, empty quadrant", 264, 896, grey, 2},
      {"rounded panel, clipped content", 100, 520, {250, 220, 0, 255}, 3},
      {"rounded panel, fill beside the content", 200, 520, {51, 102, 230, 255}, 3},
      {"rounded panel, cut corner", 43, 463, grey, 2},
      {"clipped content outside the panel", 60, 440, grey, 2},
      {"draw node rectangle", 330, 520, {255, 0, 255, 255}, 2},
      {"draw node circle", 420, 520, {255, 255, 255, 255}, 2},
      {"draw node triangle", 500, 480, {255, 128, 0, 255}, 3},
      {"draw node line", 400, 420, {0, 255, 0, 255}, 2},
      {"button normal", 70, 115, {255, 0, 0, 255}, 2},
      {"button pressed image, top", 245, 175, {0, 255, 0, 255}, 2},
      {"button disabled image, ink", 460, 120, {255, 255, 0, 255}, 2},
      {"button disabled image, empty", 420, 160, grey, 2},
  };
  // An expectation for each sample, not an assertion, lets one run name every pixel that is wrong.
  for (const Sample& s : samples) EXPECT_TRUE(near(image.at(s.x, s.y), s));
  // Letters of the TTF label tinted one by one, and the tinted bitmap-font label.
  auto has = [&](float x0, float x1, float y0, float y1, auto match) {
    // Half-open ranges: x1 and y1 are not visited. The windows for R and G meet at x 200, and that
    // column counts for G alone.
    for (float y = y0; y < y1; ++y)
      for (float x = x0; x < x1; ++x)
        if (match(image.at(x, y))) return true;
    return false;
  };
  // One matching pixel in the window is enough, so the exact place of a letter's strokes does not
  // matter.
  EXPECT_TRUE(has(150, 200, 735, 790, [](Color4B c) { return c.r > 200 && c.g < 90 && c.b < 90; }))
      << "red R";
  EXPECT_TRUE(has(200, 245, 735, 790, [](Color4B c) { return c.g > 200 && c.r < 90 && c.b < 90; }))
      << "green G";
  EXPECT_TRUE(has(245, 290, 735, 790, [](Color4B c) { return c.b > 200 && c.r < 100 && c.g < 100; }))
      << "blue B";
  EXPECT_TRUE(has(300, 390, 735, 790, [](Color4B c) { return c.r > 240 && c.g > 240 && c.b > 240; }))
      << "white ok";
  // The pixel read is (225, 650); the zeros in the sample are just the position a failure message
  // would print.
  EXPECT_TRUE(near(image.at(225, 650), {"bitmap font, tinted", 0, 0, {0, 255, 255, 255}, 2}));
  EXPECT_LE(Engine::get().getRenderer()->getDrawCallCount(), 40);
  Engine::get().reset();
}

}  // namespace
