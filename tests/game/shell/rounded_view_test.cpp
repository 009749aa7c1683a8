// The rounded panel drawn headless: corners cut, content clipped to the shape, radius 0 a rectangle.
#include "shell/RoundedView.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/nodes/color_layer.h"
#include "tests/engine/render/headless_gl.h"

namespace {

using engine::Color4B;
using engine::Engine;

// Draws one 200 x 100 panel at (100, 100) holding a larger white layer, and returns the screenshot.
testing_gl::Image drawPanel(float radius, const char* name) {
  Engine::get().reset();
  engine::Scene* scene = engine::Scene::create();
  RoundedView* panel = RoundedView::create(radius, {200, 100}, {0, 0, 1, 1});
  panel->setPosition(100, 100);
  auto* content = engine::ColorLayer::create({255, 255, 255, 255}, 100, 300);
  content->setPosition(-50, -100);
  panel->addChild(content);
  scene->addChild(panel);
  Engine::get().runWithScene(scene);
  Engine::get().step(1 / 60.f);
  std::string path = std::string(MORVIL_TEST_DIR) + "/../build/" + name;
  std::string error;
  EXPECT_TRUE(Engine::get().getRenderer()->saveScreenshot(path, error)) << error;
  Engine::get().reset();
  return testing_gl::Image(path);
}

bool is(const Color4B& c, uint8_t r, uint8_t g, uint8_t b) { return c.r == r && c.g == g && c.b == b; }

TEST(RoundedViewTest, CornersAreCutAndContentIsClipped) {
  ASSERT_TRUE(testing_gl::ensureView(testing_gl::Drawing::gl));
  testing_gl::Image image = drawPanel(20, "rounded_20.png");
  ASSERT_NE(image.surface, nullptr);
  EXPECT_TRUE(is(image.at(102, 102), 0, 0, 0));        // bottom-left corner, cut
  EXPECT_TRUE(is(image.at(297, 197), 0, 0, 0));        // top-right corner, cut
  EXPECT_TRUE(is(image.at(250, 150), 0, 0, 255));      // the fill
  EXPECT_TRUE(is(image.at(120, 150), 255, 255, 255));  // content inside
  EXPECT_TRUE(is(image.at(120, 95), 0, 0, 0));         // content below the panel, clipped
  EXPECT_TRUE(is(image.at(298, 150), 0, 0, 255));      // the straight right edge between the corners
}

TEST(RoundedViewTest, RadiusZeroIsAPlainRectangle) {
  ASSERT_TRUE(testing_gl::ensureView(testing_gl::Drawing::gl));
  testing_gl::Image image = drawPanel(0, "rounded_0.png");
  ASSERT_NE(image.surface, nullptr);
  EXPECT_TRUE(is(image.at(298.5f, 101), 0, 0, 255));
  EXPECT_TRUE(is(image.at(298.5f, 198.5f), 0, 0, 255));
  EXPECT_TRUE(is(image.at(101, 150), 255, 255, 255));
  EXPECT_TRUE(is(image.at(301, 150), 0, 0, 0));
}

TEST(RoundedViewTest, FillLayerSitsBelowEverything) {
  RoundedView* panel = RoundedView::create(10, {50, 40}, {1, 0, 0, 0.5f});
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getContentSize(), engine::Size(50, 40));
  ASSERT_EQ(panel->getChildrenCount(), 1u);
  EXPECT_EQ(panel->getChildren()[0]->getLocalZOrder(), INT_MIN);
  EXPECT_EQ(panel->getChildren()[0]->getOpacity(), 128);
  EXPECT_NE(panel->getStencil(), nullptr);
}

}  // namespace
