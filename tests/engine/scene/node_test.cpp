// Node: ownership, child order, look-up, transforms and boxes, life on the running scene.
#include <gtest/gtest.h>

#include "engine/action/actions.h"
#include "engine/core/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

// Counts its living objects, so a test can see when a node is really destroyed. The count is
// shared by all tests here, and they compare it with absolute numbers, so each must leave it at 0.
struct Counted : Node {
  static inline int alive = 0;
  Counted() { ++alive; }
  ~Counted() override { --alive; }
  static Counted* create() { return createObject<Counted>(); }
};

// Refuses its own init, for the case where createObject has to return null.
struct Failing : Node {
  bool init() override { return false; }
};

// Transforms go through floating-point rotation, so points are compared within a thousandth.
void expectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
}

TEST(Node, CreateHandsToPoolAndParentKeepsChild) {
  Node* parent = Counted::create();
  // Without this reference the drain below would destroy the parent, as the pool holds the only
  // other one. The child needs none: its parent keeps it.
  parent->retain();
  parent->addChild(Counted::create());
  AutoreleasePool::get().drain();
  EXPECT_EQ(Counted::alive, 2);
  // Drops the last reference to the parent, which takes the child with it: from 2 alive to 0.
  parent->release();
  EXPECT_EQ(Counted::alive, 0);
  EXPECT_EQ(createObject<Failing>(), nullptr);
}

TEST(Node, ChildrenSortByZThenArrival) {
  Node* root = Node::create();
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  root->addChild(a, 1, "a");
  root->addChild(b, 0, "b");
  root->addChild(c, 1, "c");
  // b comes first with the lowest z; a and c share z = 1 and stay in the order they were added.
  // Raising b to 5 then moves it to the end.
  EXPECT_EQ(root->getChildren(), (std::vector<Node*>{b, a, c}));
  b->setLocalZOrder(5);
  EXPECT_EQ(root->getChildren(), (std::vector<Node*>{a, c, b}));
  EXPECT_EQ(root->getChildByName("c"), c);
  root->removeChildByName("a");
  EXPECT_EQ(root->getChildByName("a"), nullptr);
  // a can still be asked after its removal because the pool holds it until the drain below.
  EXPECT_EQ(a->getParent(), nullptr);
  AutoreleasePool::get().drain();
}

// A child brought in front of its equals stays on the scene: no exit, no enter, nothing stopped.
TEST(Node, AReorderedChildGoesInFrontOfItsEqualsWithoutLeaving) {
  Scene* scene = Scene::create();
  Engine::get().runWithScene(scene);
  Node* panel = Node::create();
  Node* view = Node::create();
  scene->addChild(panel, 0);
  scene->addChild(view, 0);
  // Long enough to be still running at the end, so its count of 1 shows that the move didn't go
  // through a removal, which would have stopped it.
  panel->runAction(DelayTime::create(10));
  EXPECT_EQ(scene->getChildren(), (std::vector<Node*>{panel, view}));
  // The z stays 0, yet the child moves to the end of the list: reordering counts as a new arrival
  // among its equals.
  scene->reorderChild(panel, 0);
  EXPECT_EQ(scene->getChildren(), (std::vector<Node*>{view, panel}));
  EXPECT_TRUE(panel->isRunning());
  EXPECT_EQ(panel->getNumberOfRunningActions(), 1u);
  scene->reorderChild(Node::create(), 3);  // not a child: nothing happens
  EXPECT_EQ(scene->getChildrenCount(), 2u);
  Engine::get().reset();
}

TEST(Node, FindByNameSearchesDepthFirst) {
  Node* root = Node::create();
  Node* inner = Node::create();
  Node* deep = Node::create();
  // Two nodes bear the name "target": one a level down under the first child, one directly under
  // the root. A search level by level would find the second, going down each branch first finds
  // deep.
  root->addChild(inner, 0, "inner");
  inner->addChild(deep, 0, "target");
  Node* later = Node::create();
  root->addChild(later, 1, "target");
  EXPECT_EQ(root->findByName("target"), deep);
  AutoreleasePool::get().drain();
}

TEST(Node, TransformsRoundTripThroughAnchorScaleAndClockwiseRotation) {
  Node* parent = Node::create();
  parent->setPosition(100, 50);
  parent->setScale(2);
  Node* child = Node::create();
  parent->addChild(child);
  child->setContentSize({10, 20});
  child->setAnchorPoint({0.5f, 0.5f});
  child->setPosition(10, 10);
  child->setRotation(90);  // clockwise: local +x points down the screen
  // The anchor, half of 10 x 20, is the local point 5, 10 and sits at the child's position, 10,
  // 10. The parent doubles that and adds its own position: 100 + 20 = 120, 50 + 20 = 70.
  expectNear(child->convertToWorldSpace({5, 10}), {120, 70});
  // Five units along local +x from the anchor turn into five units down, so 10, 5 in the parent
  // and 120, 60 in the world.
  expectNear(child->convertToWorldSpace({10, 10}), {120, 60});
  expectNear(child->convertToNodeSpace({120, 60}), {10, 10});
  // The box is in the parent's units, so the parent's scale of 2 doesn't appear. The quarter turn
  // swaps 10 x 20 into 20 x 10, centred on 10, 10, which puts its origin at 0, 5.
  Rect box = child->getBoundingBox();
  EXPECT_NEAR(box.size.width, 20, 1e-3);
  EXPECT_NEAR(box.size.height, 10, 1e-3);
  expectNear(box.origin, {0, 5});
  AutoreleasePool::get().drain();
}

TEST(Node, EnterAndExitFollowTheRunningScene) {
  Scene* scene = Scene::create();
  Engine::get().runWithScene(scene);
  Node* n = Node::create();
  EXPECT_FALSE(n->isRunning());
  scene->addChild(n);
  EXPECT_TRUE(n->isRunning());
  int calls = 0;
  n->scheduleOnce([&](float) { ++calls; }, 0.1f, "once");
  n->removeFromParent();
  // 0.2 seconds is past the 0.1 the callback was waiting for, so it would have run by now had it
  // survived the removal.
  Engine::get().step(0.2f);
  EXPECT_EQ(calls, 0);  // cleanup on removal cancelled it
  Engine::get().reset();
}

TEST(Node, ScheduledCallbacksRespectDelayIntervalAndRepeat) {
  Scene* scene = Scene::create();
  Engine::get().runWithScene(scene);
  Node* n = Node::create();
  scene->addChild(n);
  int once = 0, every = 0, repeated = 0;
  // Over the one second stepped below: a delay of 0.5 fires once, an interval of 0 fires on each
  // of the 60 steps, and a repeat of 2 means two more after the first, so 3 runs at about 0.25,
  // 0.5 and 0.75.
  n->scheduleOnce([&](float) { ++once; }, 0.5f, "once");
  n->schedule([&](float) { ++every; }, 0, "every");
  n->schedule([&](float) { ++repeated; }, 0.25f, 2, 0, "three");
  for (int i = 0; i < 60; ++i) Engine::get().step(1 / 60.f);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(every, 60);
  EXPECT_EQ(repeated, 3);
  EXPECT_TRUE(n->isScheduled("every"));
  n->unschedule("every");
  EXPECT_FALSE(n->isScheduled("every"));
  Engine::get().reset();
}

TEST(Node, ReplaceSceneDestroysOldSceneAfterNewOneRuns) {
  Scene* first = Scene::create();
  Counted* marker = Counted::create();
  // The scene owns the marker, so the count of living markers tells whether the scene itself is
  // still there.
  first->addChild(marker);
  Engine::get().runWithScene(first);
  Engine::get().step(1 / 60.f);
  Engine::get().replaceScene(Scene::create());
  EXPECT_EQ(Counted::alive, 1);  // nothing changes before the next frame
  // The switch happens inside this step: the new scene takes over and the old one goes with its
  // marker.
  Engine::get().step(1 / 60.f);
  EXPECT_EQ(Counted::alive, 0);
  EXPECT_NE(Engine::get().getRunningScene(), first);
  Engine::get().reset();
}

}  // namespace
