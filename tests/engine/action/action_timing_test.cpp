// Interval actions at frame granularity: the value a node shows after a number of 1/60 s frames,
// and the frame on which each kind of action is done.
#include <functional>
#include <string>

#include "action_fixture.h"

namespace engine::testing {
namespace {

using Probe = float (*)(Node*);
// The probes turn each property into a float, so that one table can hold them all. Opacity and
// colours are whole numbers, and the tolerance of 0.001 makes those rows exact: 191.25 in place of
// 191 would fail.
float posX(Node* n) { return n->getPositionX(); }
float posY(Node* n) { return n->getPositionY(); }
float scaleX(Node* n) { return n->getScaleX(); }
float scaleY(Node* n) { return n->getScaleY(); }
float rotation(Node* n) { return n->getRotation(); }
float opacity(Node* n) { return n->getOpacity(); }
float red(Node* n) { return n->getColor().r; }
float green(Node* n) { return n->getColor().g; }

// One row of the table: the action, the frames to run it for, the property to read and its value
// then. The setup does nothing unless a row gives one, so most rows leave it out.
struct TimingCase {
  std::string name;
  std::function<Action*()> make;
  int frames;
  Probe probe;
  float expected;
  std::function<void(Node*)> setup = [](Node*) {};
};

// ctest names a case by its name, not by the bytes of its functions.
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

class ActionTiming : public ActionTest, public ::testing::WithParamInterface<TimingCase> {};

// Examples from the table: FadeOutRounds runs a quarter of its second, 255 x 0.75 = 191.25, shown
// as 191. TintToGreen goes from 255 towards 100, 255 - 38.75 = 216.25, shown as 216.
// RotateToShortWay is halfway from 360 back to 270, which is 315. RepeatRounds has had 0.75 s,
// three rounds of 0.25 s, so x is 30.
TEST_P(ActionTiming, ValueAfterFrames) {
  const TimingCase& c = GetParam();
  Node* node = addNode();
  // The setup has to come before runAction, because actions that work relative to the node take
  // their start from the state it leaves.
  c.setup(node);
  node->runAction(c.make());
  frames(c.frames);
  EXPECT_NEAR(c.probe(node), c.expected, 1e-3f);
}

// With y at 100 the move by 20 has to end at 120, which shows that it adds to the node's position
// and does not start from zero.
void at100(Node* n) { n->setPosition(0, 100); }
// From scale 2 a factor of 3 must give 6; an action that set the scale would give 3.
void scaled2(Node* n) { n->setScale(2); }
// A new node is already opaque, so without this the fade in would pass even if it did nothing.
void clear(Node* n) { n->setOpacity(0); }

// clang-format off
const TimingCase kTimingCases[] = {
    {"MoveToHalf",          [] { return MoveTo::create(1, {60, 0}); }, 30, posX, 30},
    {"MoveToOneFrameEarly", [] { return MoveTo::create(1, {60, 0}); }, 59, posX, 59},
    {"MoveToEnd",           [] { return MoveTo::create(1, {60, 0}); }, 60, posX, 60},
    {"MoveToPastEnd",       [] { return MoveTo::create(1, {60, 0}); }, 90, posX, 60},
    {"MoveByFromStart",     [] { return MoveBy::create(0.5f, {10, 20}); }, 30, posY, 120, at100},
    {"ScaleToUniform",      [] { return ScaleTo::create(1, 2); }, 30, scaleX, 1.5f},
    {"ScaleToXY",           [] { return ScaleTo::create(1, 2, 3); }, 60, scaleY, 3},
    {"ScaleByFromStart",    [] { return ScaleBy::create(1, 3); }, 60, scaleX, 6, scaled2},
    {"RotateByQuarter",     [] { return RotateBy::create(1, 90); }, 15, rotation, 22.5f},
    // The short way from 0 to 270 is back from 360.
    {"RotateToShortWay",    [] { return RotateTo::create(1, 270); }, 30, rotation, 315},
    {"RotateToEndsOnAngle", [] { return RotateTo::create(1, 270); }, 60, rotation, 270},
    {"FadeToEnd",           [] { return FadeTo::create(1, 55); }, 60, opacity, 55},
    {"FadeOutRounds",       [] { return FadeOut::create(1); }, 15, opacity, 191},
    {"FadeInFromClear",     [] { return FadeIn::create(1); }, 60, opacity, 255, clear},
    {"TintToRed",           [] { return TintTo::create(1, Color3B{0, 100, 200}); }, 15, red, 191},
    {"TintToGreen",         [] { return TintTo::create(1, 0, 100, 200); }, 15, green, 216},
    {"JumpByTopOfFirstHop", [] { return JumpBy::create(1, {60, 0}, 10, 2); }, 15, posY, 10},
    {"JumpByBetweenHops",   [] { return JumpBy::create(1, {60, 0}, 10, 2); }, 30, posY, 0},
    {"JumpByAlong",         [] { return JumpBy::create(1, {60, 0}, 10, 2); }, 15, posX, 15},
    {"JumpByLands",         [] { return JumpBy::create(1, {60, 30}, 10, 2); }, 60, posY, 30},
    {"JumpToTop",           [] { return JumpTo::create(1, {30, 0}, 20, 1); }, 30, posY, 20},
    {"JumpToEnd",           [] { return JumpTo::create(1, {30, 0}, 20, 1); }, 60, posX, 30},
    {"RepeatRounds",        [] { return Repeat::create(MoveBy::create(0.25f, {10, 0}), 4); }, 45, posX, 30},
    {"RepeatEnd",           [] { return Repeat::create(MoveBy::create(0.25f, {10, 0}), 4); }, 60, posX, 40},
    {"EaseBounceOutQuarter",[] { return EaseBounceOut::create(MoveTo::create(1, {100, 0})); }, 15, posX, 47.265625f},
    {"EaseSineOutHalf",     [] { return EaseSineOut::create(MoveTo::create(1, {100, 0})); }, 30, posX, 70.7107f},
    {"EaseBackOutEnd",      [] { return EaseBackOut::create(MoveTo::create(1, {100, 0})); }, 60, posX, 100},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Actions, ActionTiming, ::testing::ValuesIn(kTimingCases),
                         [](const auto& info) { return info.param.name; });

// Here the action itself is under test and not what it does to the node, so the rows are built
// mostly from delays and calls.
struct DoneCase {
  std::string name;
  std::function<Action*()> make;
  int frames;  // the frame on which the action is done
};

// ctest names a case by its name, not by the bytes of its functions.
void PrintTo(const DoneCase& c, std::ostream* os) { *os << c.name; }

class ActionDone : public ActionTest, public ::testing::WithParamInterface<DoneCase> {};

// Looks at both sides of the end: still running one frame before, gone one frame later. An action
// that ends early fails the first check, one that ends late the second. Instants get no frame
// before the first check, so they have to count as running until a frame has passed.
TEST_P(ActionDone, DoneOnItsLastFrame) {
  Node* node = addNode();
  node->runAction(GetParam().make());
  frames(GetParam().frames - 1);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  frames(1);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// At 60 frames a second, two delays of 0.5 s in a row and four rounds of 0.25 s both take 60
// frames, and a spawn takes as long as its longest part. Instants still need one frame, but a
// sequence of them shares it.
const DoneCase kDoneCases[] = {
    {"Delay", [] { return DelayTime::create(1); }, 60},
    {"Sequence", [] { return Sequence::create(DelayTime::create(0.5f), DelayTime::create(0.5f)); }, 60},
    {"Spawn", [] { return Spawn::create(DelayTime::create(1), DelayTime::create(0.5f)); }, 60},
    {"Repeat", [] { return Repeat::create(DelayTime::create(0.25f), 4); }, 60},
    {"Ease", [] { return EaseQuadInOut::create(DelayTime::create(2)); }, 120},
    {"Instant", [] { return CallFunc::create([] {}); }, 1},
    {"SequenceOfInstants", [] { return Sequence::create(Show::create(), Hide::create()); }, 1},
};

// The prefix is the same as for the timing table; the full names stay apart because the suite name
// is part of them. The row names become test names, so within a table they must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Actions, ActionDone, ::testing::ValuesIn(kDoneCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace engine::testing
