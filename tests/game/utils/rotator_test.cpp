// Angle rules: normalising, the clockwise angle of a vector and turning a node towards a point.
#include "Utils/rotator.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"

namespace {

// The range is -180 up to but not including 180, so 180 itself becomes -180 and -181 becomes -181
// + 360 = 179. Differences follow the same rule: 10 - 350 = -340, which wraps to 20.
TEST(RotatorTest, NormalisesIntoHalfOpenTurn) {
  struct Case {
    float in, out;
  };
  for (Case c :
       {Case{0, 0}, {179.5f, 179.5f}, {180, -180}, {190, -170}, {-180, -180}, {-181, 179}, {-359, 1}})
    EXPECT_FLOAT_EQ(rotator::normalize(c.in), c.out) << c.in;
  EXPECT_FLOAT_EQ(rotator::getAngleDifference(10, 350), 20);
  EXPECT_FLOAT_EQ(rotator::getAngleDifference(350, 10), -20);
}

TEST(RotatorTest, VectorAnglesTurnClockwise) {
  struct Case {
    engine::Vec2 to;
    float degrees;
  };
  // Up is -90 and down is 90, since clockwise counts as positive. Straight left gives -180, not
  // 180, as in the half-open range above.
  for (Case c : {Case{{1, 0}, 0}, {{0, 1}, -90}, {{0, -1}, 90}, {{-1, 0}, -180}, {{1, 1}, -45}})
    EXPECT_NEAR(rotator::getAngleOfTwoVectors({0, 0}, c.to), c.degrees, 1e-3) << c.to.x << "," << c.to.y;
}

TEST(RotatorTest, RotatedNodePointsItsXAxisAtThePoint) {
  for (float start : {0.f, 350.f, -170.f, 90.f}) {
    engine::RefPtr<engine::Node> node(engine::Node::create());
    node->setPosition(10, 10);
    node->setRotation(start);
    rotator::rotateNodeToPoint(node.get(), {10, 30});
    // The target lies 20 above the node, so the local point (20, 0) lands on it only when the x
    // axis points there, whatever the starting rotation.
    engine::Vec2 tip = node->nodeToParentTransform().apply({20, 0});
    EXPECT_NEAR(tip.x, 10, 1e-3) << start;
    EXPECT_NEAR(tip.y, 30, 1e-3) << start;
    EXPECT_GE(node->getRotation(), -180);
    EXPECT_LT(node->getRotation(), 180);
  }
  engine::AutoreleasePool::get().drain();  // no frame runs here to drop the created nodes
}

}  // namespace
