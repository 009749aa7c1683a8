// Reverse actions: running an action and then its reverse puts the node back; actions without a
// sensible reverse say so with nullptr.
#include <functional>
#include <string>

#include "action_fixture.h"

namespace engine::testing {
namespace {

// The action is made by a function and not stored, so that it is created inside the running test,
// after SetUp has reset the engine, and not while the global table is being built.
struct ReverseCase {
  std::string name;
  std::function<FiniteTimeAction*()> make;
};

// ctest names a case by its name, not by the bytes of its functions.
void PrintTo(const ReverseCase& c, std::ostream* os) { *os << c.name; }

class ActionReverse : public ActionTest, public ::testing::WithParamInterface<ReverseCase> {};

// Checks every property on each case, not just the one the action changes, so an unwanted side
// effect shows too. Opacity and visibility must match exactly; the others allow for float
// rounding.
void expectState(Node* n, Vec2 position, float scale, float rotation, uint8_t opacity, bool visible) {
  EXPECT_NEAR(n->getPositionX(), position.x, 1e-3f);
  EXPECT_NEAR(n->getPositionY(), position.y, 1e-3f);
  EXPECT_NEAR(n->getScale(), scale, 1e-5f);
  EXPECT_NEAR(n->getRotation(), rotation, 1e-3f);
  EXPECT_EQ(n->getOpacity(), opacity);
  EXPECT_EQ(n->isVisible(), visible);
}

TEST_P(ActionReverse, UndoesTheAction) {
  Node* node = addNode();
  // Starting away from the origin tells a true reverse from one that merely goes to zero.
  node->setPosition(5, 5);
  FiniteTimeAction* action = GetParam().make();
  // The cast gives the type a sequence takes, and it also yields null when there is no reverse, so
  // the assertion below covers both.
  auto* back = dynamic_cast<FiniteTimeAction*>(action->reverse());
  ASSERT_NE(back, nullptr);
  EXPECT_FLOAT_EQ(back->getDuration(), action->getDuration());
  node->runAction(Sequence::create(action, back));
  // Enough frames for both directions and one to spare: an action of 0.5 s gets 1 + 60 = 61. The
  // extra frame makes up for the cut to a whole number, and it is the only one that Hide, with no
  // duration, gets.
  frames(1 + static_cast<int>(2 * 60 * action->getDuration()));
  expectState(node, {5, 5}, 1, 0, 255, true);
}

// clang-format off
const ReverseCase kReversible[] = {
    {"MoveBy",   [] { return MoveBy::create(0.5f, {10, 20}); }},
    {"ScaleBy",  [] { return ScaleBy::create(0.5f, 3, 0.5f); }},
    {"RotateBy", [] { return RotateBy::create(0.5f, 90); }},
    {"JumpBy",   [] { return JumpBy::create(0.5f, {30, 0}, 10, 3); }},
    {"Delay",    [] { return DelayTime::create(0.5f); }},
    {"Sequence", [] { return Sequence::create(MoveBy::create(0.25f, {10, 0}), RotateBy::create(0.25f, 45)); }},
    {"Spawn",    [] { return Spawn::create(MoveBy::create(0.5f, {10, 0}), ScaleBy::create(0.25f, 2)); }},
    {"Repeat",   [] { return Repeat::create(MoveBy::create(0.2f, {10, 0}), 3); }},
    {"Ease",     [] { return EaseBounceOut::create(MoveBy::create(0.5f, {100, 0})); }},
    {"FadeOut",  [] { return FadeOut::create(0.5f); }},
    {"Hide",     [] { return Hide::create(); }},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Actions, ActionReverse, ::testing::ValuesIn(kReversible),
                         [](const auto& info) { return info.param.name; });

// The actions that go to a fixed value do not know where they will start, so they cannot be
// undone. Scaling by 0 has no inverse factor, and a sequence or an ease has no reverse when a part
// inside it has none.
TEST_F(ActionTest, IrreversibleActionsHaveNoReverse) {
  const std::function<Action*()> cases[] = {
      [] { return MoveTo::create(1, {}); },
      [] { return ScaleTo::create(1, 2); },
      [] { return RotateTo::create(1, 90); },
      [] { return JumpTo::create(1, {}, 5, 1); },
      [] { return FadeTo::create(1, 9); },
      [] { return TintTo::create(1, 1, 2, 3); },
      [] { return CallFunc::create([] {}); },
      [] { return Place::create({}); },
      [] { return RemoveSelf::create(); },
      [] { return ScaleBy::create(1, 0); },
      [] { return Sequence::create(MoveBy::create(1, {}), MoveTo::create(1, {})); },
      [] { return EaseSineOut::create(MoveTo::create(1, {})); },
  };
  for (const auto& make : cases) EXPECT_EQ(make()->reverse(), nullptr);
  // These actions were never given to a node, so only the pool holds them; draining it frees them
  // before the test ends.
  AutoreleasePool::get().drain();
}

// Undoing starts with the last part: from (10, 10) the first half second takes y down to 0. A
// reverse that kept the order of the parts would stand at (0, 10) instead.
TEST_F(ActionTest, ReversedSequenceRunsBackwardsInOrder) {
  Node* node = addNode();
  node->setPosition(10, 10);
  node->runAction(Sequence::create(MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {0, 10}))->reverse());
  frames(30);
  EXPECT_EQ(node->getPosition(), (Vec2{10, 0}));
}

// Forwards, the rotation ends at half time and then waits for the move. Backwards the wait has to
// come first: after 30 frames the node has moved 30 but still stands at 90 degrees, and it turns
// back in the second half.
TEST_F(ActionTest, ReversedSpawnDelaysTheShorterAction) {
  Node* node = addNode();
  node->setRotation(90);
  node->runAction(Spawn::create(MoveBy::create(1, {-60, 0}), RotateBy::create(0.5f, 90))->reverse());
  frames(30);
  EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
  EXPECT_NEAR(node->getRotation(), 90, 1e-3f);
  frames(30);
  EXPECT_NEAR(node->getRotation(), 0, 1e-3f);
}

// The way back starts slowly where the way out ended slowly, so the curve changes from out to in.
// At a quarter of the time easeBounceIn gives 1 - 0.97265625 = 0.02734375, which puts x near
// 97.27.
TEST_F(ActionTest, ReversedEaseMirrorsTheCurve) {
  Node* node = addNode();
  auto* back = EaseBounceOut::create(MoveBy::create(1, {100, 0}))->reverse();
  EXPECT_NE(dynamic_cast<EaseBounceIn*>(back), nullptr);
  node->setPosition(100, 0);
  node->runAction(back);
  frames(15);
  EXPECT_NEAR(node->getPositionX(), 100 - 100 * easeBounceIn(0.25f), 1e-3f);
}

}  // namespace
}  // namespace engine::testing
