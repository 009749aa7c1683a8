// The engine clock: wall time, unless pinned (headless runs pin it so time-seeded code repeats),
// and the game clock, the seconds of frames run so far.
#pragma once

#include <cstdint>

namespace engine::clock {

// Microseconds since the Unix epoch, or the pinned value plus the game time run since pinning.
int64_t nowMicros();
// Pins the clock: from now on nowMicros() is micros plus the game time that passes.
void pin(int64_t micros);
// Back to wall time.
void unpin();
// Seconds of game time run so far (advanced by the frame loop).
double gameSeconds();
// Advances the game time; called once per frame.
void advance(double seconds);

}  // namespace engine::clock
