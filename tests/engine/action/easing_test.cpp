// The easing curves: endpoints, the bounce's landmarks, and the shape of the others.
#include "engine/action/easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace engine {
namespace {

using Curve = float (*)(float);

// An action under an ease that missed 1 at the end would stop short of its target, so each curve
// is held to both ends.
TEST(Easing, EveryCurveMapsZeroToZeroAndOneToOne) {
  const std::pair<const char*, Curve> curves[] = {
      {"linear", easeLinear},         {"sineIn", easeSineIn},           {"sineOut", easeSineOut},
      {"sineInOut", easeSineInOut},   {"quadIn", easeQuadIn},           {"quadOut", easeQuadOut},
      {"quadInOut", easeQuadInOut},   {"expIn", easeExponentialIn},     {"expOut", easeExponentialOut},
      {"backIn", easeBackIn},         {"backOut", easeBackOut},         {"bounceIn", easeBounceIn},
      {"bounceOut", easeBounceOut},   {"bounceInOut", easeBounceInOut}, {"elasticIn", easeElasticIn},
      {"elasticOut", easeElasticOut},
  };
  for (auto [name, f] : curves) {
    EXPECT_NEAR(f(0), 0, 1e-6f) << name;
    EXPECT_NEAR(f(1), 1, 1e-6f) << name;
  }
  // Stricter than the loop above: the bounce must hit both ends exactly, with no tolerance.
  EXPECT_EQ(easeBounceOut(0), 0);
  EXPECT_EQ(easeBounceOut(1), 1);
}

// The curve touches 1 at 1/2.75 and 2/2.75 of the time and dips in between, down to 0.765625 at
// one half.
TEST(Easing, BounceOutLandmarks) {
  const std::pair<float, float> points[] = {
      {0.25f, 0.47265625f}, {0.5f, 0.765625f}, {0.75f, 0.97265625f}, {0.9f, 0.988125f},
      {1 / 2.75f, 1},       {2 / 2.75f, 1},    {2.5f / 2.75f, 1},
  };
  for (auto [t, v] : points) {
    EXPECT_NEAR(easeBounceOut(t), v, 1e-5f) << t;
    // The in curve is the out curve turned around: with 0.47265625 at 0.25, it must give
    // 0.52734375 at 0.75.
    EXPECT_NEAR(easeBounceIn(1 - t), 1 - v, 1e-5f) << t;
  }
}

TEST(Easing, ShapesOfTheOthers) {
  // The curves are called while the table is built, so each pair holds a result and the value
  // wanted. Halves of easeQuadInOut mirror each other: 0.125 and 1 - 0.125.
  const std::pair<float, float> points[] = {
      {easeSineOut(0.5f), std::sqrt(0.5f)}, {easeSineIn(0.5f), 1 - std::sqrt(0.5f)},
      {easeQuadInOut(0.25f), 0.125f},       {easeQuadInOut(0.75f), 0.875f},
      {easeBounceInOut(0.5f), 0.5f},        {easeExponentialOut(0.1f), 0.5f},
  };
  for (auto [got, want] : points) EXPECT_NEAR(got, want, 1e-5f);
  EXPECT_GT(easeBackOut(0.7f), 1);  // overshoots
  EXPECT_LT(easeBackIn(0.3f), 0);   // pulls back
  EXPECT_GT(easeElasticOut(0.2f), 1);
}

}  // namespace
}  // namespace engine
