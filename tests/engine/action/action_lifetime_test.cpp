// Actions and the life of their nodes: tags, removing itself, and nodes removed while they animate.
#include "action_fixture.h"

namespace engine::testing {
namespace {

using ActionLifetime = ActionTest;

// Reports its destruction, so tests see when the last reference went.
class Watched : public Node {
 public:
  // The flag belongs to the test and has to outlive the node, because the destructor writes
  // through this pointer without a null check. For this reason the tests declare the flag before
  // any RefPtr that may hold the node.
  static Watched* create(bool* gone) {
    Watched* w = createObject<Watched>();
    w->gone_ = gone;
    return w;
  }
  ~Watched() override { *gone_ = true; }

 private:
  bool* gone_ = nullptr;
};

// Any value would do, as long as it differs from 7, the tag of the action that must survive in the
// first test.
constexpr int kTag = 1234;

// Hands the action back, so that it can be tagged inside the call to runAction.
Action* tagged(Action* action, int tag) {
  action->setTag(tag);
  return action;
}

// Two actions drive the same node. The jump is stopped after 15 frames, a quarter of its time and
// the top of its first hop, while the move runs on to frame 30 and half of its 60 units.
TEST_F(ActionLifetime, FindAndStopByTag) {
  Node* node = addNode();
  Action* jump = node->runAction(tagged(JumpBy::create(1, {}, 5, 2), kTag));
  node->runAction(tagged(MoveBy::create(1, {60, 0}), 7));
  EXPECT_EQ(node->getActionByTag(kTag), jump);
  frames(15);
  node->stopActionByTag(kTag);
  EXPECT_EQ(node->getActionByTag(kTag), nullptr);
  ASSERT_NE(node->getActionByTag(7), nullptr);
  float frozenY = node->getPositionY();
  frames(15);
  EXPECT_EQ(node->getPositionY(), frozenY);  // the jump no longer moves it
  EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
}

// Each round replaces a jump that has had only 10 of its 60 frames. The last one then gets 60
// more, enough to finish, and since it covers no distance it must land exactly where it started,
// up in the air.
TEST_F(ActionLifetime, ANewTaggedJumpReplacesTheRunningOne) {
  Node* node = addNode();
  Vec2 startedAt;
  for (int i = 0; i < 3; ++i) {
    node->stopActionByTag(kTag);
    startedAt = node->getPosition();  // a stopped jump leaves the node where it was in the air
    node->runAction(tagged(JumpBy::create(1, {}, 5, 2), kTag));
    frames(10);
  }
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  frames(60);
  EXPECT_EQ(node->getPosition(), startedAt);
}

// Three actions share the tag, so stopping just the first match would leave three running instead
// of the one untagged delay.
TEST_F(ActionLifetime, StopAllByTagLeavesOthers) {
  Node* node = addNode();
  for (int i = 0; i < 3; ++i) node->runAction(tagged(DelayTime::create(1), kTag));
  node->runAction(DelayTime::create(1));
  node->stopAllActionsByTag(kTag);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// The move takes 0.2 s, which is 12 frames. The removal needs no time of its own and happens in
// the frame that ends the move, so the node lives through frame 11 and is gone after frame 12.
TEST_F(ActionLifetime, RemoveSelfDropsTheLastReference) {
  bool gone = false;
  Watched* node = Watched::create(&gone);
  scene_->addChild(node);
  node->runAction(Sequence::create(MoveBy::create(0.2f, {10, 0}), RemoveSelf::create()));
  frames(11);
  EXPECT_FALSE(gone);
  frames(1);
  EXPECT_TRUE(gone);
  EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

// Both parts are instants and could run in the same frame. The removal also stops the node's
// actions, so the sequence must end there and not go on to its call.
TEST_F(ActionLifetime, NothingRunsAfterRemoveSelfWithCleanup) {
  bool gone = false, called = false;
  Watched* node = Watched::create(&gone);
  scene_->addChild(node);
  node->runAction(Sequence::create(RemoveSelf::create(), CallFunc::create([&] { called = true; })));
  frames(2);
  EXPECT_TRUE(gone);
  EXPECT_FALSE(called);
}

TEST_F(ActionLifetime, RemoveSelfWithoutCleanupKeepsTheSequenceGoing) {
  Node* node = addNode();
  // Keeps the node alive after it leaves the scene, so that getParent below reads a living object.
  RefPtr<Node> keep = node;
  bool called = false;
  node->runAction(Sequence::create(RemoveSelf::create(false), CallFunc::create([&] { called = true; })));
  frames(1);
  EXPECT_EQ(node->getParent(), nullptr);
  EXPECT_TRUE(called);
}

// The node goes away while a spawn inside a repeat is still being stepped. Neither the fade beside
// the removal nor the two rounds left may touch it afterwards.
TEST_F(ActionLifetime, RemoveSelfInsideSpawnAndRepeat) {
  bool gone = false;
  Watched* node = Watched::create(&gone);
  scene_->addChild(node);
  node->runAction(Repeat::create(Spawn::create(RemoveSelf::create(), FadeOut::create(0.1f)), 3));
  frames(3);
  EXPECT_TRUE(gone);
}

TEST_F(ActionLifetime, NodeRemovedByAnotherWhileItMoves) {
  bool gone = false;
  Watched* victim = Watched::create(&gone);
  scene_->addChild(victim);
  victim->runAction(RepeatForever::create(RotateBy::create(1, 360)));
  Node* other = addNode();
  // The half second ends on frame 30. The raw pointer in the call is good because the call runs
  // once, while the scene still holds the victim.
  other->runAction(
      Sequence::create(DelayTime::create(0.5f), CallFunc::create([victim] { victim->removeFromParent(); })));
  frames(31);
  EXPECT_TRUE(gone);
  // Further frames after the node's death would step its endless rotation if the action had stayed
  // behind.
  frames(30);
}

// Removal without cleanup keeps the action but halts its clock: x stays at 30 through the 30
// frames off the scene, and the remaining half runs only after the return.
TEST_F(ActionLifetime, DetachedNodePausesAndResumesOnReturn) {
  Node* node = addNode();
  RefPtr<Node> keep = node;
  node->runAction(MoveBy::create(1, {60, 0}));
  frames(30);
  node->removeFromParent(false);
  frames(30);
  EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
  scene_->addChild(node);
  frames(30);
  EXPECT_EQ(node->getPositionX(), 60);
}

// The call comes first in the spawn, so it stops the whole spawn before the move beside it has had
// a step. That is why x must be exactly 0.
TEST_F(ActionLifetime, CallThatStopsItsOwnNodeMidSpawn) {
  Node* node = addNode();
  node->runAction(
      Spawn::create(CallFunc::create([node] { node->stopAllActions(); }), MoveBy::create(1, {60, 0})));
  frames(2);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(node->getPositionX(), 0);
}

TEST_F(ActionLifetime, ActionsDoNotKeepANodeOutsideTheSceneAlive) {
  bool gone = false;
  RefPtr<Node> owner = Watched::create(&gone);
  owner->runAction(RepeatForever::create(RotateBy::create(1, 360)));
  frames(2);  // the pool lets go of its reference
  EXPECT_FALSE(gone);
  // The owner held the last reference, so the node dies here although its endless rotation was
  // never stopped. The manager must then drop the entry by itself.
  owner.reset();
  EXPECT_TRUE(gone);
  frames(2);
  EXPECT_EQ(Engine::get().getActionManager().getNumberOfRunningActions(), 0u);
}

// On the scene a running action holds its node as well. Taking the node off must give up that
// hold, or the endless rotation would keep it alive after its last owner let go.
TEST_F(ActionLifetime, ANodeTakenOffTheSceneMidActionDiesWithItsLastOwner) {
  bool gone = false;
  Watched* node = Watched::create(&gone);
  scene_->addChild(node);
  node->runAction(RepeatForever::create(RotateBy::create(1, 360)));
  frames(5);
  RefPtr<Node> owner = node;
  node->removeFromParent(false);
  frames(2);
  EXPECT_FALSE(gone);
  owner.reset();
  EXPECT_TRUE(gone);
  frames(2);
}

TEST_F(ActionLifetime, ANodeWithActionsReturningToTheSceneIsHeldAgain) {
  bool gone = false;
  Watched* node = Watched::create(&gone);
  RefPtr<Node> owner = node;
  // The delay takes 6 frames. After 3 frames on the scene it cannot be over, and after 8 it must
  // be, whether or not the frame before the node was added counted.
  node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()));
  frames(1);
  scene_->addChild(node);
  owner.reset();  // only the scene and the running action hold it now
  frames(3);
  EXPECT_FALSE(gone);
  frames(5);
  EXPECT_TRUE(gone);
}

}  // namespace
}  // namespace engine::testing
