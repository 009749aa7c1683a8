// The picture's change mark: every engine call that changes what a frame shows marks it, setting
// what is already there does not, and the frame loop draws exactly the marked frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/base/redraw.h"
#include "engine/core/engine.h"
#include "engine/nodes/clipping_node.h"
#include "engine/nodes/color_layer.h"
#include "engine/nodes/draw_node.h"
#include "engine/nodes/label.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/main_thread.h"
#include "engine/platform/view.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/scene.h"
#include "engine/ui/push_button.h"
#include "engine/ui/scroll_view.h"
#include "tests/engine/render/headless_gl.h"

namespace {

using namespace engine;

// Runs a scene through Engine::step, whose result says whether that step drew a frame, and reads
// redraw::isMarked between steps to see what a change did. SetUp resets the engine, installs an
// empty scene and steps once, so a test starts from a drawn picture with the mark cleared. The
// tests then make a change, look at the mark or count drawn steps, and ask timeUntilWork how long
// the loop could sleep. Sneaky goes round the setters, to give the engine's own redraw check
// something to report.
class Redraw : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_gl::ensureView();
    SpriteFrameCache::get().addSpriteFramesWithFile("test_atlas.plist");
    Engine::get().reset();
    scene = Scene::create();
    Engine::get().runWithScene(scene);
    Engine::get().step(kFrame);  // draws the first frame and clears the mark
  }
  void TearDown() override { Engine::get().reset(); }
  // Frames drawn out of n steps.
  int drawnOf(int n) {
    int drawn = 0;
    for (int i = 0; i < n; ++i) drawn += Engine::get().step(kFrame) ? 1 : 0;
    return drawn;
  }
  // Sixty of these steps make one second of engine time, so a one-second action should span
  // drawnOf(60).
  static constexpr float kFrame = 1.f / 60;
  Scene* scene = nullptr;
};

// A node that draws from a member the engine is not told about: the fault the check must find.
struct Sneaky : Node {
  static Sneaky* create() { return createObject<Sneaky>(); }
  void draw(Renderer& renderer, const DrawState& state) override {
    Vertex quad[4];
    // The corners are computed from x at draw time: x = 20 moves the quad from 0..10 to 20..30 in
    // the node's own space.
    const Vec2 corners[4] = {{x, 0}, {x + 10, 0}, {x, 10}, {x + 10, 10}};
    for (int i = 0; i < 4; ++i) {
      Vec2 p = state.transform.apply(corners[i]);
      quad[i].x = p.x, quad[i].y = p.y;
    }
    renderer.addQuad(nullptr, BlendMode::alpha, quad);
  }
  // A plain field: writing it calls no engine code, so the picture changes while the mark stays
  // clear.
  float x = 0;
};

TEST_F(Redraw, EveryChangeMarksThePictureAndSettingTheSameDoesNot) {
  struct Case {
    std::string name;
    std::function<Node*()> make;
    // Runs twice on the same node when repeatable, so it has to set a fixed value and not a
    // relative one.
    std::function<void(Node*)> change;
    bool repeatable = true;  // changing again to the same value is no change
  };
  auto node = [] { return Node::create(); };
  auto sprite = [] { return Sprite::createWithSpriteFrameName("red.png"); };
  auto label = [] { return Label::createWithSystemFont("one", "", 20); };
  // Gives the z-order and removal cases a child to act on. The second removal finds no children
  // and so must leave the mark clear.
  auto parentOfOne = [] {
    Node* n = Node::create();
    n->addChild(Node::create());
    return n;
  };
  // Each value must differ from what make() gives, or the first change would be no change and the
  // case would fail. That is why the two cascade cases go opposite ways: opacity is switched off,
  // colour on.
  const std::vector<Case> cases = {
      {"position", node, [](Node* n) { n->setPosition(5, 6); }},
      {"position x", node, [](Node* n) { n->setPositionX(5); }},
      {"position y", node, [](Node* n) { n->setPositionY(5); }},
      {"anchor", node,
       [](Node* n) {
         n->setAnchorPoint({0.5f, 0.5f});
       }},
      {"content size", node,
       [](Node* n) {
         n->setContentSize({10, 20});
       }},
      {"scale", node, [](Node* n) { n->setScale(2); }},
      {"scale x", node, [](Node* n) { n->setScaleX(2); }},
      {"scale y", node, [](Node* n) { n->setScaleY(2); }},
      {"rotation", node, [](Node* n) { n->setRotation(30); }},
      {"visibility", node, [](Node* n) { n->setVisible(false); }},
      {"opacity", node, [](Node* n) { n->setOpacity(100); }},
      {"colour", node,
       [](Node* n) {
         n->setColor({1, 2, 3});
       }},
      {"cascading opacity", node, [](Node* n) { n->setCascadeOpacityEnabled(false); }},
      {"cascading colour", node, [](Node* n) { n->setCascadeColorEnabled(true); }},
      {"z order", parentOfOne, [](Node* n) { n->getChildren()[0]->setLocalZOrder(3); }},
      {"child added", node, [](Node* n) { n->addChild(Node::create()); }, false},
      {"child removed", parentOfOne, [](Node* n) { n->removeAllChildren(); }},
      {"sprite frame", sprite, [](Node* n) { static_cast<Sprite*>(n)->setSpriteFrame("trim.png"); }},
      {"sprite image", sprite, [](Node* n) { static_cast<Sprite*>(n)->setTexture("particle.png"); }, false},
      {"sprite flip", sprite, [](Node* n) { static_cast<Sprite*>(n)->setFlippedX(true); }},
      {"sprite blend", sprite, [](Node* n) { static_cast<Sprite*>(n)->setBlendMode(BlendMode::additive); }},
      {"label text", label, [](Node* n) { static_cast<Label*>(n)->setString("two"); }},
      {"label colour", label,
       [](Node* n) {
         static_cast<Label*>(n)->setTextColor({9, 9, 9, 255});
       }},
      {"label width", label, [](Node* n) { static_cast<Label*>(n)->setDimensions(40, 0); }, false},
      {"label font", label, [](Node* n) { static_cast<Label*>(n)->setBMFontFilePath("tiny.fnt"); }, false},
      {"label letter", label, [](Node* n) { static_cast<Label*>(n)->getLetter(0)->setRotation(10); }},
      {"draw node shape", [] { return DrawNode::create(); },
       [](Node* n) {
         static_cast<DrawNode*>(n)->drawSolidRect({0, 0}, {5, 5}, {1, 0, 0, 1});
       },
       false},
      {"draw node cleared",
       [] {
         DrawNode* d = DrawNode::create();
         // Gives the first clear() something to remove; the second finds the node already empty
         // and must not mark.
         d->drawTriangle({0, 0}, {5, 0}, {0, 5}, {1, 1, 1, 1});
         return d;
       },
       [](Node* n) { static_cast<DrawNode*>(n)->clear(); }},
      {"stencil", [] { return ClippingNode::create(); },
       [](Node* n) {
         // Static, so both calls pass the same node. A new stencil on the second call would be a
         // real change and break the repeat check.
         static Node* stencil = [] {
           Node* s = DrawNode::create();
           // Keeps the stencil alive between calls and after the clipping node that used it has
           // gone.
           s->retain();
           return s;
         }();
         static_cast<ClippingNode*>(n)->setStencil(stencil);
       }},
      {"scroll offset",
       [] {
         auto* s = ui::ScrollView::create();
         s->setContentSize({100, 100});
         // A 400-high container in a 100-high view leaves 300 to scroll, so the first
         // scrollToBottom moves it and the second finds it at the end.
         s->setInnerContainerSize({100, 400});
         return s;
       },
       [](Node* n) { static_cast<ui::ScrollView*>(n)->scrollToBottom(); }},
      {"button disabled", [] { return ui::PushButton::create("red.png", "", "trim.png"); },
       [](Node* n) { static_cast<ui::PushButton*>(n)->setEnabled(false); }},
      {"button title", [] { return ui::PushButton::create("red.png"); },
       [](Node* n) { static_cast<ui::PushButton*>(n)->setTitleText("go"); }},
  };
  for (const Case& c : cases) {
    Node* n = c.make();
    scene->addChild(n);
    // Draws the added node and clears the mark that addChild left. Without this step that mark
    // would hide a setter that forgets its own.
    Engine::get().step(kFrame);
    ASSERT_FALSE(redraw::isMarked()) << c.name;
    c.change(n);
    EXPECT_TRUE(redraw::isMarked()) << c.name << " did not mark the picture";
    // This step also clears the mark, so the check after the second change sees only what that
    // change did.
    EXPECT_TRUE(Engine::get().step(kFrame)) << c.name;
    if (c.repeatable) {
      c.change(n);
      EXPECT_FALSE(redraw::isMarked()) << c.name << " marked the picture without a change";
    }
    n->removeFromParent();
    Engine::get().step(kFrame);
  }
}

TEST_F(Redraw, InputTheViewAndSceneChangesMarkThePicture) {
  const std::vector<std::pair<std::string, std::function<void()>>> cases = {
      {"touch",
       [] {
         Engine::get().touch(TouchPhase::began, 0, {1, 1});
       }},
      {"key", [] { Engine::get().key({.key = Key::space}); }},
      {"text", [] { Engine::get().text("a"); }},
      {"design size",
       [] { Engine::get().getView()->setDesignResolutionSize(500, 960, ResolutionPolicy::noBorder); }},
      {"frame size",
       [] {
         Engine::get().resizeFrame({600, 960});
       }},
      {"scene", [] { Engine::get().replaceScene(Scene::create()); }},
  };
  for (const auto& [name, change] : cases) {
    ASSERT_FALSE(redraw::isMarked()) << name;
    change();
    // Judged by drawn frames: the step after the change must draw, and the next must not, which
    // shows that the mark does not linger.
    EXPECT_TRUE(Engine::get().step(kFrame)) << name << ": the frame after it was not drawn";
    EXPECT_FALSE(Engine::get().step(kFrame)) << name;
  }
  // Puts back the design and frame sizes that two cases changed, and ends the touch that the first
  // case left down.
  Engine::get().getView()->setDesignResolutionSize(540, 960, ResolutionPolicy::noBorder);
  Engine::get().resizeFrame({540, 960});
  Engine::get().touch(TouchPhase::cancelled, 0, {1, 1});
}

TEST_F(Redraw, AStillSceneDrawsNothingAndAMovingNodeDrawsEveryFrameItMoves) {
  auto* layer = ColorLayer::create({10, 20, 30, 255}, 50, 50);
  scene->addChild(layer);
  EXPECT_EQ(drawnOf(1), 1);
  // Ten seconds of engine time with nothing changing.
  EXPECT_EQ(drawnOf(600), 0);
  layer->runAction(MoveBy::create(1, {100, 0}));
  // The move lasts one second, which is 60 steps, and each shifts the layer. The 60 after it find
  // the action finished.
  EXPECT_EQ(drawnOf(60), 60);
  EXPECT_EQ(drawnOf(60), 0);
  // Waiting moves nothing: the loop keeps stepping but draws no frame.
  layer->runAction(DelayTime::create(1));
  // Zero although nothing needs drawing: the delay advances only when the loop steps, so the loop
  // may not sleep through it.
  EXPECT_EQ(Engine::get().timeUntilWork(), 0);
  EXPECT_EQ(drawnOf(30), 0);
}

TEST_F(Redraw, ParticlesDrawWhileAliveAndLeaveTheLoopIdleOnceDone) {
  ParticleSystem* system = ParticleSystem::create("short_particles.plist");
  // Without this, a configuration with no particles would make the later checks meaningless.
  ASSERT_GT(system->getConfig().maxParticles, 0);
  // The test's own reference keeps the pointer valid to the last line, whatever the scene does
  // with the system.
  system->retain();
  scene->addChild(system);
  EXPECT_EQ(drawnOf(10), 10);
  // Both conditions matter: an active system may have no particles for a moment and still emit
  // more. The limit of 600 steps turns an endless emitter into a failed assertion, not a hang.
  for (int i = 0; i < 600 && (system->isActive() || system->getParticleCount() > 0); ++i)
    Engine::get().step(kFrame);
  ASSERT_EQ(system->getParticleCount(), 0);
  Engine::get().step(kFrame);
  EXPECT_GT(Engine::get().timeUntilWork(), 0) << "a finished system keeps the loop awake";
  EXPECT_EQ(drawnOf(60), 0);
  system->resetSystem();
  // Read before any step: a restart must itself end the idle state, since a sleeping loop would
  // not step to notice it.
  EXPECT_EQ(Engine::get().timeUntilWork(), 0);
  EXPECT_GT(drawnOf(10), 0);
  system->release();
}

TEST_F(Redraw, AnIdleEngineSaysHowLongItMaySleep) {
  // Infinity means that there is nothing to wait for, neither a timer nor an action.
  EXPECT_TRUE(std::isinf(Engine::get().timeUntilWork()));
  int fired = 0;
  scene->scheduleOnce([&](float) { ++fired; }, 2, "later");
  EXPECT_NEAR(Engine::get().timeUntilWork(), 2, 1e-4);
  // A loop that slept 1.5 s hands the span over; the timer fires when its time has come.
  Engine::get().passTime(1.5f);
  // passTime counts against the timer at once, 2 - 1.5 = 0.5, but the callback runs only in a
  // step.
  EXPECT_NEAR(Engine::get().timeUntilWork(), 0.5, 1e-4);
  // About 1.517 s have now passed, short of the 2 s. The next 0.5 s and one more step carry it
  // beyond.
  Engine::get().step(kFrame);
  EXPECT_EQ(fired, 0);
  Engine::get().passTime(0.5f);
  Engine::get().step(kFrame);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(std::isinf(Engine::get().timeUntilWork()));
  // Work posted from another thread wakes the loop.
  static int woken = 0;
  // The lambda captures nothing and can still reach woken because that is static.
  main_thread::setWakeUp([] { ++woken; });
  main_thread::post([] {});
  // Removed at once, so that work posted later does not call into this test.
  main_thread::setWakeUp(nullptr);
  EXPECT_EQ(woken, 1);
  EXPECT_EQ(Engine::get().timeUntilWork(), 0);
  // Uses up the posted work, so the zero read at the end can come only from the timer scheduled
  // next.
  Engine::get().step(kFrame);
  // A timer of every frame keeps it awake.
  scene->schedule([](float) {}, 0, "each");
  EXPECT_EQ(Engine::get().timeUntilWork(), 0);
}

TEST_F(Redraw, TheCheckFindsAChangeTheEngineWasNotToldOf) {
  Engine::get().setRedrawCheck(true);
  Sneaky* sneaky = Sneaky::create();
  scene->addChild(sneaky);
  // Called for its steps, not its count: the first follows the mark from addChild, and the others
  // give the check frames in which nothing was marked.
  drawnOf(3);
  sneaky->setPosition(3, 3);  // told: fine
  drawnOf(3);
  EXPECT_EQ(Engine::get().getRedrawFault(), "");
  sneaky->x = 20;  // not told
  Engine::get().step(kFrame);
  EXPECT_NE(Engine::get().getRedrawFault().find("nothing marked a change"), std::string::npos)
      << Engine::get().getRedrawFault();
  // Switching the check off also clears the stored fault, so nothing carries over to later tests.
  Engine::get().setRedrawCheck(false);
  EXPECT_EQ(Engine::get().getRedrawFault(), "");
}

}  // namespace
