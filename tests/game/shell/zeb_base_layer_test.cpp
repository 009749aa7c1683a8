// The base layer's layout rectangle on the screen shapes that matter, and its swallowing touch handler.
#include "shell/ZebBaseLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/render/headless_gl.h"

namespace {

using engine::Engine;
using engine::Rect;
using engine::Size;
using engine::TouchPhase;

struct LayoutCase {
  Size visible;
  Rect area, expected;
};

class ZebBaseLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_gl::ensureView();
    Engine::get().reset();
  }
  void TearDown() override {
    Engine::get().reset();
    Engine::get().getView()->setDesignResolutionSize(540, 960, engine::ResolutionPolicy::noBorder);
  }
};

// Content keeps clear of the safe-area insets (design units): the column is fitted and centred in
// what is left, and the layout rectangle starts where the area does. Without insets the values are
// the ones above, exactly.
TEST_F(ZebBaseLayerTest, LayoutAreaKeepsClearOfTheSafeArea) {
  struct InsetCase {
    Size visible;
    engine::Insets insets;  // top, right, bottom, left
    Rect area, rect;
  };
  const InsetCase cases[] = {
      {{540, 1170}, {60, 0, 40, 0}, {0, 40, 540, 1070}, {0, 40, 540, 1070}},          // notch and home bar
      {{2400, 1080}, {0, 100, 0, 100}, {795, 0, 810, 1080}, {862.5f, 0, 675, 1080}},  // both sides: as before
      {{2400, 1080}, {0, 0, 0, 150}, {870, 0, 810, 1080}, {937.5f, 0, 675, 1080}},    // one side
      {{1536, 2048}, {48, 0, 40, 0}, {33, 40, 1470, 1960}, {155.5f, 40, 1225, 1960}},
      {{540, 960}, {}, {0, 0, 540, 960}, {0, 0, 540, 960}},
  };
  for (const InsetCase& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.visible.width)) + "x" + std::to_string(int(c.visible.height)));
    EXPECT_EQ(ZebBaseLayer::computeLayoutArea(c.visible, c.insets), c.area);
    EXPECT_EQ(ZebBaseLayer::computeLayoutRect(c.visible, c.insets), c.rect);
  }
}

// The view hands the insets over in design units; the layer takes them from it.
TEST_F(ZebBaseLayerTest, InitTakesTheViewsInsetsInDesignUnits) {
  engine::View* view = Engine::get().getView();
  const Size frame = view->getFrameSize();
  view->setDesignResolutionSize(frame.width / 2, frame.height / 2, engine::ResolutionPolicy::showAll);
  view->setSafeAreaInsets({80, 0, 40, 0});  // pixels: 40 and 20 design units
  auto* layer = new ZebBaseLayer();
  ASSERT_TRUE(layer->init(engine::Color4B{1, 2, 3, 4}));
  view->setSafeAreaInsets({});
  EXPECT_FLOAT_EQ(layer->layoutArea.origin.y, 20);
  EXPECT_FLOAT_EQ(layer->layoutArea.size.height, frame.height / 2 - 60);
  EXPECT_EQ(layer->getContentSize(), (Size{frame.width / 2, frame.height / 2}));  // backgrounds: everything
  layer->release();
}

// Screens place their content in the layout area (the whole screen up to 3:4, a centred 3:4
// column beyond, so a landscape frame is laid out as the widest portrait frame is) and measure it
// by the layout rectangle, a centred column of at least 1:1.6 inside the area.
TEST_F(ZebBaseLayerTest, LayoutAreaAndRectAreCentredColumnsOfBoundedAspect) {
  const LayoutCase cases[] = {
      {{1080, 1920}, {0, 0, 1080, 1920}, {0, 0, 1080, 1920}},       // tall phone: the whole screen
      {{1536, 2048}, {0, 0, 1536, 2048}, {128, 0, 1280, 2048}},     // tablet: 2048 / 1.6 wide
      {{2400, 1080}, {795, 0, 810, 1080}, {862.5f, 0, 675, 1080}},  // landscape: a 3:4 column
      {{1440, 1080}, {315, 0, 810, 1080}, {382.5f, 0, 675, 1080}},
      {{1000, 1000}, {125, 0, 750, 1000}, {187.5f, 0, 625, 1000}},  // square counts as portrait
      {{540, 960}, {0, 0, 540, 960}, {0, 0, 540, 960}},
      {{720, 960}, {0, 0, 720, 960}, {60, 0, 600, 960}},
      {{1280, 960}, {280, 0, 720, 960}, {340, 0, 600, 960}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.visible.width)) + "x" + std::to_string(int(c.visible.height)));
    Engine::get().getView()->setDesignResolutionSize(c.visible.width, c.visible.height,
                                                     engine::ResolutionPolicy::showAll);
    auto* layer = new ZebBaseLayer();
    ASSERT_TRUE(layer->init(engine::Color4B{1, 2, 3, 4}));
    EXPECT_EQ(layer->layoutArea, c.area);
    EXPECT_EQ(layer->layoutRect, c.expected);
    EXPECT_EQ(layer->getContentSize(), c.visible);  // the background still covers the whole screen
    EXPECT_EQ(layer->getOpacity(), 4);
    layer->release();
  }
}

class Popup : public ZebBaseLayer {
 public:
  int clicks = 0;
  void clicked() override { ++clicks; }
};

TEST_F(ZebBaseLayerTest, TouchHandlerSwallowsAndReportsTapsOutsideTheContent) {
  engine::Scene* scene = engine::Scene::create();
  int behind = 0;
  auto* back = engine::TouchListener::create();
  back->onTouchBegan = [&](engine::Touch*) { return ++behind, true; };
  Engine::get().getTouchDispatcher().addListener(back, scene);
  auto* popup = new Popup();
  ASSERT_TRUE(popup->init(engine::Color4B{0, 0, 0, 0}));
  popup->autorelease();
  popup->addTouchHandler(true);
  popup->setContentSize({200, 200});  // centred: 170..370 x 380..580
  scene->addChild(popup);
  Engine::get().runWithScene(scene);
  for (engine::Vec2 p : {engine::Vec2{270, 480}, engine::Vec2{20, 20}, engine::Vec2{-50, 480}}) {
    Engine::get().touch(TouchPhase::began, 0, p);
    Engine::get().touch(TouchPhase::ended, 0, p);
  }
  EXPECT_EQ(popup->clicks, 2);
  EXPECT_EQ(behind, 0);
}

}  // namespace
