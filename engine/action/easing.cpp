// The easing curves. Constants are the customary ones, so motion looks the way designers expect.
#include "engine/action/easing.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;  // about a 10% overshoot
constexpr float kElasticPeriod = 0.3f;

}  // namespace

float easeLinear(float t) { return t; }

float easeSineIn(float t) { return 1 - std::cos(t * kPi / 2); }
float easeSineOut(float t) { return std::sin(t * kPi / 2); }
float easeSineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1); }

float easeQuadIn(float t) { return t * t; }
float easeQuadOut(float t) { return t * (2 - t); }
float easeQuadInOut(float t) { return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t; }

// The endpoints are pinned: the power curves only approach them.
float easeExponentialIn(float t) { return t <= 0 ? 0 : std::exp2(10 * (t - 1)); }
float easeExponentialOut(float t) { return t >= 1 ? 1 : 1 - std::exp2(-10 * t); }

float easeBackIn(float t) { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }
float easeBackOut(float t) {
  t -= 1;
  return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

// Four arcs of parabolas, each lower than the last; the ball lands at t = 1/2.75, 2/2.75, 2.5/2.75 and 1.
float easeBounceOut(float t) {
  constexpr float d = 2.75f;
  auto arc = [](float u, float centre, float floor) { return 7.5625f * (u - centre) * (u - centre) + floor; };
  if (t >= 1) return 1;
  if (t < 1 / d) return arc(t, 0, 0);
  if (t < 2 / d) return arc(t, 1.5f / d, 0.75f);
  if (t < 2.5f / d) return arc(t, 2.25f / d, 0.9375f);
  return arc(t, 2.625f / d, 0.984375f);
}
float easeBounceIn(float t) { return 1 - easeBounceOut(1 - t); }
float easeBounceInOut(float t) {
  return t < 0.5f ? 0.5f * easeBounceIn(2 * t) : 0.5f * easeBounceOut(2 * t - 1) + 0.5f;
}

float easeElasticIn(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  t -= 1;
  return -std::exp2(10 * t) * std::sin((t - kElasticPeriod / 4) * 2 * kPi / kElasticPeriod);
}
float easeElasticOut(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  return std::exp2(-10 * t) * std::sin((t - kElasticPeriod / 4) * 2 * kPi / kElasticPeriod) + 1;
}

}  // namespace engine
