// Touch dispatch: front-most first, swallowing, claimed touches and listeners going away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/touch.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

// Sends touches through the engine singleton to listeners on scene nodes and compares the log
// their handlers fill. What onTouchBegan returns decides the rest: a listener that claims the
// touch hears its later phases, and if it also swallows, those behind it hear nothing. Order comes
// from the scene tree, so z order and parentage set who is asked first. Further tests take the
// node or the whole scene away while a touch is held.
class TouchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = Scene::create();
    Engine::get().runWithScene(scene);
  }
  void TearDown() override { Engine::get().reset(); }

  // A node with a listener that records "name:phase" and claims touches when `claim` is set.
  Node* listen(Node* parent, const std::string& name, int z, bool claim, bool swallow) {
    Node* n = Node::create();
    parent->addChild(n, z, name);
    TouchListener* l = TouchListener::create();
    l->setSwallowTouches(swallow);
    // Only this handler has a say in claiming. The other three record without looking at claim, so
    // a later phase sent to a listener that declined would show up in the log.
    l->onTouchBegan = [=, this](Touch*) {
      log.push_back(name + ":began");
      return claim;
    };
    l->onTouchMoved = [=, this](Touch*) { log.push_back(name + ":moved"); };
    l->onTouchEnded = [=, this](Touch*) { log.push_back(name + ":ended"); };
    l->onTouchCancelled = [=, this](Touch*) { log.push_back(name + ":cancelled"); };
    Engine::get().getTouchDispatcher().addListener(l, n);
    return n;
  }

  // One whole touch with id 0: down, two units to the right, up. The same id ties the three phases
  // together.
  void tap() {
    Engine::get().touch(TouchPhase::began, 0, {10, 10});
    Engine::get().touch(TouchPhase::moved, 0, {12, 10});
    Engine::get().touch(TouchPhase::ended, 0, {12, 10});
  }

  Scene* scene = nullptr;
  std::vector<std::string> log;
};

TEST_F(TouchTest, FrontMostListenerHearsFirstAndSwallows) {
  listen(scene, "back", 0, true, true);
  listen(scene, "front", 1, true, true);
  tap();
  EXPECT_EQ(log, (std::vector<std::string>{"front:began", "front:moved", "front:ended"}));
}

TEST_F(TouchTest, EqualZOrderLaterChildIsInFront) {
  listen(scene, "first", 0, true, true);
  listen(scene, "second", 0, true, true);
  tap();
  // Both claim and swallow, so the first entry alone settles which one was in front.
  EXPECT_EQ(log.front(), "second:began");
}

TEST_F(TouchTest, ChildrenAreInFrontOfTheirParentUnlessBehindIt) {
  // Nobody claims, so each listener is asked once and the moved and ended phases of the tap add
  // nothing. A negative z puts "under" behind its parent, and it is asked last.
  Node* parent = listen(scene, "parent", 0, false, false);
  listen(parent, "child", 1, false, false);
  listen(parent, "under", -1, false, false);
  tap();
  EXPECT_EQ(log, (std::vector<std::string>{"child:began", "parent:began", "under:began"}));
}

TEST_F(TouchTest, NonSwallowingClaimLetsTouchThroughAndOnlyClaimersGetLaterPhases) {
  // "middle" declines and drops out after began, while "front" and "back" both keep the touch.
  // Each phase goes to all its claimers, front first, before the next phase starts.
  listen(scene, "back", 0, true, false);
  listen(scene, "middle", 1, false, false);
  listen(scene, "front", 2, true, false);
  tap();
  EXPECT_EQ(log, (std::vector<std::string>{"front:began", "middle:began", "back:began", "front:moved",
                                           "back:moved", "front:ended", "back:ended"}));
}

TEST_F(TouchTest, RemovedNodeStopsHearingItsClaimedTouch) {
  Node* front = listen(scene, "front", 1, true, true);
  Engine::get().touch(TouchPhase::began, 0, {10, 10});
  front->removeFromParent();
  AutoreleasePool::get().drain();  // the node is gone now
  // The touch was claimed by a node that no longer exists, so ending it must not reach the old
  // listener.
  Engine::get().touch(TouchPhase::ended, 0, {10, 10});
  EXPECT_EQ(log, (std::vector<std::string>{"front:began"}));
}

TEST_F(TouchTest, InvisibleAndDetachedNodesHearNothing) {
  listen(scene, "hidden", 1, true, true)->setVisible(false);
  Node* loose = Node::create();
  // This node has no parent to own it, so the test holds its own reference until the release at
  // the end.
  loose->retain();
  TouchListener* l = TouchListener::create();
  l->onTouchBegan = [this](Touch*) {
    log.push_back("loose");
    return true;
  };
  Engine::get().getTouchDispatcher().addListener(l, loose);
  tap();
  EXPECT_TRUE(log.empty());
  loose->release();
}

TEST_F(TouchTest, SceneChangeCancelsTouchInFlight) {
  listen(scene, "front", 1, true, true);
  Engine::get().touch(TouchPhase::began, 0, {10, 10});
  Engine::get().replaceScene(Scene::create());
  // One frame is stepped before the log is read, so that the scene change has been carried out and
  // the held touch cancelled.
  Engine::get().step(1 / 60.f);
  EXPECT_EQ(log, (std::vector<std::string>{"front:began", "front:cancelled"}));
}

TEST_F(TouchTest, TouchCarriesStartPreviousAndCurrentLocation) {
  Node* n = Node::create();
  scene->addChild(n);
  std::vector<Vec2> seen;
  TouchListener* l = TouchListener::create();
  l->onTouchBegan = [](Touch*) { return true; };
  l->onTouchMoved = [&](Touch* t) {
    // Each move overwrites seen, so the last one remains: start (1, 1), previous (2, 2), current
    // (5, 3). With a single move, start and previous would be the same point and couldn't be told
    // apart.
    seen = {t->getStartLocation(), t->getPreviousLocation(), t->getLocation()};
  };
  Engine::get().getTouchDispatcher().addListener(l, n);
  Engine::get().touch(TouchPhase::began, 0, {1, 1});
  Engine::get().touch(TouchPhase::moved, 0, {2, 2});
  Engine::get().touch(TouchPhase::moved, 0, {5, 3});
  EXPECT_EQ(seen, (std::vector<Vec2>{{1, 1}, {2, 2}, {5, 3}}));
}

}  // namespace
