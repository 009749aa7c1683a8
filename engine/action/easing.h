// Easing curves: pure functions that bend the fraction of time passed (0..1) into the fraction of
// change shown. Each maps 0 to 0 and 1 to 1; some overshoot on the way (back, elastic).
#pragma once

namespace engine {

// No bending.
float easeLinear(float t);
// Slow start, fast start and both, on a quarter sine.
float easeSineIn(float t);
float easeSineOut(float t);
float easeSineInOut(float t);
// Square curves.
float easeQuadIn(float t);
float easeQuadOut(float t);
float easeQuadInOut(float t);
// Powers of two: almost still, then all at once (and the mirror).
float easeExponentialIn(float t);
float easeExponentialOut(float t);
// Pulls back a little before starting, or overshoots a little before settling.
float easeBackIn(float t);
float easeBackOut(float t);
// Bounces off the end like a dropped ball (out), or off the start (in).
float easeBounceIn(float t);
float easeBounceOut(float t);
float easeBounceInOut(float t);
// A spring with a period of 0.3: rings around the end (out) or the start (in).
float easeElasticIn(float t);
float easeElasticOut(float t);

}  // namespace engine
