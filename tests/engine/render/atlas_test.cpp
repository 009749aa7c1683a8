// Atlases, sprite frames and the queue a sprite leaves; broken input of every kind is logged once
// and draws nothing.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/nodes/label.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/files.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/ui/push_button.h"
#include "tests/engine/render/headless_gl.h"

namespace {

using namespace engine;

class Atlas : public ::testing::Test {
 protected:
  // The view comes first because ensureView also sets the search paths on which the atlas file is
  // found. ASSERT stops the test here if the atlas is missing, before any test looks up its
  // frames.
  void SetUp() override {
    testing_gl::ensureView();
    ASSERT_TRUE(SpriteFrameCache::get().addSpriteFramesWithFile("test_atlas.plist"));
  }
  // Queues the node into a renderer of its own and returns the vertices it left.
  static size_t queued(Node* node) {
    // A fresh renderer has no vertices from other nodes, so the count belongs to this node and its
    // children: 4 for a plain sprite, 0 for one that draws nothing.
    Renderer r;
    View v("t", {540, 960});
    r.beginFrame(v);
    node->visit(r, {});
    return r.getVertices().size();
  }
};

TEST_F(Atlas, FramesKeepTheirSizeRotationAndTrim) {
  SpriteFrame* red = SpriteFrameCache::get().getSpriteFrameByName("red.png");
  SpriteFrame* updown = SpriteFrameCache::get().getSpriteFrameByName("updown.png");
  SpriteFrame* trim = SpriteFrameCache::get().getSpriteFrameByName("trim.png");
  ASSERT_TRUE(red && updown && trim);
  // The original size is the upright one, 8 x 16, although the frame is stored lying down as 16 x
  // 8.
  EXPECT_EQ(updown->getOriginalSize(), Size(8, 16));
  EXPECT_TRUE(updown->isRotated());
  EXPECT_EQ(trim->getOriginalSize(), Size(16, 16));
  EXPECT_EQ(trim->getTrimmedRect(), Rect(8, 0, 8, 8));
  // The rotated frame's bottom-left corner samples the stored region's top-left.
  Vec2 uv[4];
  // Corner 0 is the bottom-left and corner 3 the one diagonally opposite. On the 64 x 16 texture
  // the stored region runs from x = 16 to 32 and from y = 0 to 8, which gives the fractions below.
  updown->cornerUVs(uv);
  EXPECT_FLOAT_EQ(uv[0].x, 16 / 64.f);
  EXPECT_FLOAT_EQ(uv[0].y, 0);
  EXPECT_FLOAT_EQ(uv[3].x, 32 / 64.f);
  EXPECT_FLOAT_EQ(uv[3].y, 8 / 16.f);
}

TEST_F(Atlas, ChangingTheFrameChangesTheSize) {
  Sprite* s = Sprite::createWithSpriteFrameName("red.png");
  EXPECT_EQ(s->getContentSize(), Size(16, 16));
  // The size follows the new frame at once, from 16 x 16 to 8 x 16, and the upright size is used
  // for the rotated frame.
  s->setSpriteFrame("updown.png");
  EXPECT_EQ(s->getContentSize(), Size(8, 16));
  EXPECT_EQ(s->getSource(), "updown.png");
  NodeInfo info;
  s->describe(info);
  EXPECT_EQ(info.frame, "updown.png");
}

TEST_F(Atlas, SpritesOfOneAtlasShareOneDrawCall) {
  Renderer r;
  View v("t", {540, 960});
  r.beginFrame(v);
  Node* root = Node::create();
  // The two frames alternate, so the single draw call doesn't come from repeating one frame: it
  // holds because both sample the same texture. Each sprite leaves 4 vertices, 200 * 4 = 800.
  for (int i = 0; i < 200; ++i)
    root->addChild(Sprite::createWithSpriteFrameName(i % 2 ? "red.png" : "trim.png"));
  root->visit(r, {});
  EXPECT_EQ(r.getDrawCallCount(), 1);
  EXPECT_EQ(r.getVertices().size(), 800u);
}

TEST_F(Atlas, OpacityCascadesIntoChildren) {
  Renderer r;
  View v("t", {540, 960});
  r.beginFrame(v);
  Node* panel = Node::create();
  // The opacity is set on the parent only; the sprite keeps its own, so the 128 found in its
  // vertices can only have come down from the panel.
  panel->setOpacity(128);
  panel->addChild(Sprite::createWithSpriteFrameName("red.png"));
  panel->visit(r, {});
  ASSERT_EQ(r.getVertices().size(), 4u);
  // The tolerance of 1 leaves room for rounding when opacities and colours are multiplied.
  EXPECT_NEAR(r.getVertices()[0].a, 128, 1);
  EXPECT_NEAR(r.getVertices()[0].r, 128, 1);  // premultiplied
}

// One way to give a node bad input: make builds the node, and logged is the start of the line it
// must leave.
struct BadInput {
  const char* what;
  std::function<Node*()> make;
  const char* logged;
};

TEST_F(Atlas, BadInputIsLoggedOnceAndDrawsNothing) {
  const BadInput cases[] = {
      {"missing frame", [] { return Sprite::createWithSpriteFrameName("x.png"); },
       "render: missing frame x.png"},
      {"missing image", [] { return Sprite::create("nothing.png"); }, "render: missing image nothing.png"},
      {"corrupt png", [] { return Sprite::create("corrupt.png"); },
       "render: cannot decode image corrupt.png"},
      {"missing font", [] { return Label::createWithTTF("hi", "fonts/none.ttf", 20); },
       "render: missing font fonts/none.ttf"},
      {"missing bitmap font", [] { return Label::createWithBMFont("none.fnt", "AB"); },
       "render: missing font none.fnt"},
      {"truncated fnt", [] { return Label::createWithBMFont("truncated.fnt", "AB"); },
       "render: truncated font truncated.fnt"},
      {"missing plist", [] { return ParticleSystem::create("none.plist"); },
       "render: bad particle file none.plist"},
      {"truncated plist", [] { return ParticleSystem::create("truncated.plist"); },
       "render: bad particle file truncated.plist"},
      {"button of missing frames", [] { return ui::PushButton::create("gone.png"); },
       "render: missing frame gone.png"},
  };
  for (const BadInput& c : cases) {
    int count = 0;
    // Adds 1 for a line that starts with the expected text and 0 for any other, so unrelated lines
    // don't disturb the count.
    int sink = addLogSink([&](const std::string& line) { count += line.rfind(c.logged, 0) == 0; });
    setLogToStderr(false);
    // The same input is used twice on purpose: with a count of 1, the second node must have been
    // built without logging again.
    Node* a = c.make();
    Node* b = c.make();
    setLogToStderr(true);
    removeLogSink(sink);
    // Bad input still yields a node, never null, so callers can add it to a scene as usual.
    ASSERT_TRUE(a && b) << c.what;
    EXPECT_EQ(count, 1) << c.what;
    EXPECT_EQ(queued(a), 0u) << c.what;
  }
  setLogToStderr(false);
  // A sprite atlas that can't be read is reported by the return value, here for a file cut short
  // and for one that doesn't exist.
  EXPECT_FALSE(SpriteFrameCache::get().addSpriteFramesWithFile("truncated.plist"));
  EXPECT_FALSE(SpriteFrameCache::get().addSpriteFramesWithFile("none.plist"));
  setLogToStderr(true);
}

}  // namespace
