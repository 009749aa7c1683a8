// Sequences, spawns and endless repeats: order, instants run once, time carried across parts.
#include <vector>

#include "action_fixture.h"

namespace engine::testing {
namespace {

using ActionSequence = ActionTest;

// The log is captured by reference and has to outlive the action; the value is copied, so each
// call adds its own number.
CallFunc* record(std::vector<int>& log, int value) {
  return CallFunc::create([&log, value] { log.push_back(value); });
}

// The first call runs on frame 1, the second on frame 30 with the end of the delay, the third on
// frame 60. The last 30 frames show that a finished sequence does not run its calls again.
TEST_F(ActionSequence, RunsInOrderAndInstantsOnce) {
  Node* node = addNode();
  std::vector<int> log;
  node->runAction(Sequence::create(record(log, 1), DelayTime::create(0.5f), record(log, 2),
                                   MoveBy::create(0.5f, {10, 0}), record(log, 3)));
  frames(29);
  EXPECT_EQ(log, (std::vector<int>{1}));
  frames(1);  // the delay's share ends on frame 30
  EXPECT_EQ(log, (std::vector<int>{1, 2}));
  frames(30);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
  frames(30);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
}

// Compares exactly, without a tolerance: each half has to end on its target, and the second must
// not have started on the frame that ends the first.
TEST_F(ActionSequence, TwoHalvesEndExactly) {
  Node* node = addNode();
  node->runAction(Sequence::create({MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {0, 10})}));
  frames(30);
  EXPECT_EQ(node->getPosition(), (Vec2{10, 0}));
  frames(30);
  EXPECT_EQ(node->getPosition(), (Vec2{10, 10}));
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// One frame of 0.7 s covers both short moves, 0.2 s in all, and leaves 0.5 s for the last. So x is
// 10 + 50 = 60, while y keeps the full 10 of the move that was passed over.
TEST_F(ActionSequence, LongFrameFinishesSkippedPartsAndCarriesTheRest) {
  Node* node = addNode();
  node->runAction(Sequence::create(MoveBy::create(0.1f, {10, 0}), MoveBy::create(0.1f, {0, 10}),
                                   MoveBy::create(1, {100, 0})));
  frames(1, 0.7f);
  EXPECT_NEAR(node->getPositionX(), 60, 1e-3f);
  EXPECT_NEAR(node->getPositionY(), 10, 1e-6f);
}

// The move has to read its start when its turn comes. Had it done so when the sequence began, it
// would end at 10 and not at 110. The scale has no duration and is applied in the same frame that
// ends the move.
TEST_F(ActionSequence, ByPartsStartFromWhereThePreviousLeftTheNode) {
  Node* node = addNode();
  node->runAction(
      Sequence::create(Place::create({100, 0}), MoveBy::create(1, {10, 0}), ScaleTo::create(0, 2)));
  frames(60);
  EXPECT_EQ(node->getPosition(), (Vec2{110, 0}));
  EXPECT_EQ(node->getScale(), 2);
}

TEST_F(ActionSequence, ClonesRunIndependently) {
  Node* a = addNode();
  Node* b = addNode();
  b->setPosition(0, 50);
  auto* seq = Sequence::create(MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {0, 10}));
  a->runAction(seq);
  frames(30);
  // The clone is taken when the original is halfway through, yet it has to run from the beginning
  // and from b's own position: (0, 50) becomes (10, 60).
  b->runAction(seq->clone());
  frames(60);
  EXPECT_EQ(a->getPosition(), (Vec2{10, 10}));
  EXPECT_EQ(b->getPosition(), (Vec2{10, 60}));
}

// The shorter parts end at 0.25 s and 0.5 s and must hold their final values while the move goes
// on alone to 1 s.
TEST_F(ActionSequence, SpawnRunsTogetherForTheLongest) {
  Node* node = addNode();
  auto* spawn =
      Spawn::create({MoveBy::create(1, {60, 0}), FadeTo::create(0.5f, 0), ScaleBy::create(0.25f, 2)});
  ASSERT_NE(spawn, nullptr);
  EXPECT_FLOAT_EQ(spawn->getDuration(), 1);
  node->runAction(spawn);
  frames(30);
  EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
  EXPECT_EQ(node->getOpacity(), 0);
  EXPECT_EQ(node->getScale(), 2);
  frames(30);
  EXPECT_EQ(node->getPositionX(), 60);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionSequence, SwellWhileFlashing) {
  // Two sequences in parallel, the shape the word reactions use.
  Node* node = addNode();
  // The reverse is taken before swell has run, so it must depend only on the factor: 1.25 up, then
  // 1 / 1.25 down. Delay and swell fill the first 18 frames, as the first tint does; the second
  // tint then takes 36 more.
  auto* swell = ScaleBy::create(0.2f, 1.25f);
  node->runAction(Spawn::create(
      Sequence::create(DelayTime::create(0.1f), swell, swell->reverse()),
      Sequence::create(TintTo::create(0.3f, 10, 150, 70), TintTo::create(0.6f, 255, 255, 255))));
  frames(18);  // 0.3 s: swollen, fully green
  EXPECT_NEAR(node->getScale(), 1.25f, 1e-5f);
  EXPECT_EQ(node->getColor(), (Color3B{10, 150, 70}));
  frames(36);
  EXPECT_NEAR(node->getScale(), 1, 1e-5f);
  EXPECT_EQ(node->getColor(), (Color3B{255, 255, 255}));
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// A round takes 1.2 s or 72 frames, so 36 + 36 + 648 = 720 frames make ten. The tolerance is wider
// at the end because rounding errors add up over the rounds.
TEST_F(ActionSequence, RepeatForeverBobsAndNeverEnds) {
  Node* node = addNode();
  node->runAction(
      RepeatForever::create(Sequence::create(MoveBy::create(0.6f, {0, -10}), MoveBy::create(0.6f, {0, 10}))));
  frames(36);
  EXPECT_NEAR(node->getPositionY(), -10, 1e-3f);
  frames(36);
  EXPECT_NEAR(node->getPositionY(), 0, 1e-3f);
  frames(648);  // ten rounds in all
  EXPECT_NEAR(node->getPositionY(), 0, 1e-2f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionSequence, RepeatForeverCarriesLeftoverTime) {
  // Rounds of 0.25 s in frames of 0.1 s: four whole rounds in one second, not three.
  Node* node = addNode();
  // If the time left over were dropped, each round would need three frames of 0.1 s. Carried on,
  // it lets the fourth round end on the tenth frame, at x = 40.
  node->runAction(RepeatForever::create(MoveBy::create(0.25f, {10, 0})));
  frames(10, 0.1f);
  EXPECT_NEAR(node->getPositionX(), 40, 1e-3f);
}

// The delay gives each round 30 frames, so 120 frames make four. The call sits on the border
// between two rounds and must be neither skipped nor run twice there.
TEST_F(ActionSequence, RepeatForeverRunsItsCallOncePerRound) {
  Node* node = addNode();
  int calls = 0;
  node->runAction(
      RepeatForever::create(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; }))));
  frames(120);
  EXPECT_EQ(calls, 4);
}

TEST_F(ActionSequence, EasedSequenceEndsOnTargetAndReachesTheCall) {
  // The spin of the wheel of fortune: two turns under one bounce, then a step that may run again.
  Node* node = addNode();
  int calls = 0;
  node->runAction(EaseBounceOut::create(Sequence::create(RotateBy::create(4.5f, 720), RotateBy::create(2, 90),
                                                         CallFunc::create([&] { ++calls; }))));
  // 4.5 s and 2 s make 390 frames, and the angles add up to 720 + 90 = 810.
  frames(390);
  EXPECT_NEAR(node->getRotation(), 810, 1e-2f);
  // The bounce comes up to 1 before its end, at 1/2.75 and 2/2.75 of the time, and falls back each
  // time. The sequence can therefore reach its call more than once, so the test asks for at least
  // one and not for exactly one.
  EXPECT_GE(calls, 1);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// One null part makes the whole group null, and so do an empty list and a repeat of zero rounds.
// Callers get nullptr, not an action that does nothing.
TEST_F(ActionSequence, CreateRejectsEmptyAndNull) {
  EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{}), nullptr);
  EXPECT_EQ(Sequence::create({DelayTime::create(1), nullptr}), nullptr);
  EXPECT_EQ(Spawn::create(std::vector<FiniteTimeAction*>{}), nullptr);
  EXPECT_EQ(Repeat::create(DelayTime::create(1), 0), nullptr);
  EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
  EXPECT_EQ(EaseBounceOut::create(nullptr), nullptr);
  // Frees the delays that were made as arguments and never run.
  AutoreleasePool::get().drain();
}

}  // namespace
}  // namespace engine::testing
