// Clipping nodes and scroll views leave out what lies wholly outside their shape: those nodes queue
// nothing at all, while anything that reaches inside, however little, is drawn and clipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/nodes/clipping_node.h"
#include "engine/nodes/color_layer.h"
#include "engine/nodes/draw_node.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/scroll_view.h"
#include "tests/engine/render/headless_gl.h"

namespace {

using namespace engine;

class Clipping : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_gl::ensureView();
    Engine::get().reset();
    scene = Scene::create();
    Engine::get().runWithScene(scene);
  }
  void TearDown() override { Engine::get().reset(); }

  // A clipping node at the origin whose stencil is the square (0, 0)-(100, 100).
  ClippingNode* square() {
    auto* shape = DrawNode::create();
    shape->drawSolidRect({0, 0}, {100, 100}, {1, 1, 1, 1});
    auto* clip = ClippingNode::create(shape);
    scene->addChild(clip);
    return clip;
  }
  // A 10 x 10 layer whose colour names it, at (x, y) in parent.
  static ColorLayer* tile(Node* parent, uint8_t id, float x, float y) {
    auto* layer = ColorLayer::create({id, 0, 0, 255}, 10, 10);
    layer->setPosition(x, y);
    parent->addChild(layer);
    return layer;
  }
  // The tiles queued in the frame, by the red channel their colour carries.
  static std::vector<int> drawnTiles() {
    Engine::get().draw();
    std::vector<int> ids;
    const auto& v = Engine::get().getRenderer()->getVertices();
    for (const Vertex& vertex : v)  // the stencils are white
      if (vertex.r != 255 && (ids.empty() || ids.back() != vertex.r)) ids.push_back(vertex.r);
    return ids;
  }
  Scene* scene = nullptr;
};

TEST_F(Clipping, NodesWhollyOutsideTheStencilAreNotDrawn) {
  ClippingNode* clip = square();
  tile(clip, 1, 20, 20);     // inside
  tile(clip, 2, 95, 50);     // across the right edge
  tile(clip, 3, 150, 50);    // right of it
  tile(clip, 4, 50, -30);    // below it
  tile(clip, 5, -10.5f, 0);  // half a unit short of the left edge: within the rasteriser's margin
  EXPECT_EQ(drawnTiles(), (std::vector<int>{1, 2, 5}));
}

TEST_F(Clipping, AMovedNodeIsDrawnAgainOnceItReachesInside) {
  ClippingNode* clip = square();
  Node* holder = Node::create();
  clip->addChild(holder);
  ColorLayer* outside = tile(holder, 7, 300, 300);
  EXPECT_EQ(drawnTiles(), std::vector<int>{});
  // The change may be to the node itself, to its parent, or to what it holds.
  outside->setPosition(30, 30);
  EXPECT_EQ(drawnTiles(), std::vector<int>{7});
  holder->setPosition(500, 0);
  EXPECT_EQ(drawnTiles(), std::vector<int>{});
  holder->setPosition(0, 0);
  outside->setContentSize({400, 10});
  outside->setPosition(-350, 30);
  EXPECT_EQ(drawnTiles(), std::vector<int>{7});
  tile(outside, 8, 390, 0);  // a child far from its own parent's box, inside the clip
  outside->setContentSize({10, 10});
  EXPECT_EQ(drawnTiles(), std::vector<int>{8});
  outside->setVisible(false);
  EXPECT_EQ(drawnTiles(), std::vector<int>{});
}

TEST_F(Clipping, TheClipFollowsTransformsAndNests) {
  ClippingNode* clip = square();
  clip->setScale(2);  // the square covers (0, 0)-(200, 200)
  tile(clip, 1, 60, 60);
  clip->setRotation(90);  // turned clockwise about its origin: (0, -200)-(200, 0)
  EXPECT_EQ(drawnTiles(), std::vector<int>{1});
  clip->setRotation(0);
  auto* innerShape = DrawNode::create();
  innerShape->drawSolidRect({0, 0}, {20, 20}, {1, 1, 1, 1});
  auto* inner = ClippingNode::create(innerShape);
  inner->setPosition(40, 40);
  clip->addChild(inner);
  tile(inner, 2, 5, 5);   // inside both
  tile(inner, 3, 30, 5);  // inside the outer square only
  EXPECT_EQ(drawnTiles(), (std::vector<int>{1, 2}));
}

TEST_F(Clipping, RowsScrolledOutOfTheViewportAreNotDrawn) {
  auto* view = ui::ScrollView::create();
  view->setContentSize({100, 100});
  view->setInnerContainerSize({100, 1000});
  scene->addChild(view);
  for (int row = 0; row < 50; ++row) tile(view, static_cast<uint8_t>(row + 1), 0, 985.f - 20.f * row);
  // The top of the container shows: rows 1 to 5 (y 985 down to 905, within 900..1000).
  EXPECT_EQ(drawnTiles(), (std::vector<int>{1, 2, 3, 4, 5}));
  view->scrollToBottom();
  EXPECT_EQ(drawnTiles(), (std::vector<int>{46, 47, 48, 49, 50}));
}

}  // namespace
