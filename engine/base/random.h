// The process-wide Mersenne Twister and uniform draws from it; --seed makes runs repeat.
#pragma once

#include <cstdint>
#include <random>

namespace engine::random {

// The shared generator.
std::mt19937& generator();
// Reseeds the shared generator.
void seed(uint32_t value);
// Uniform integer in [lo, hi].
int uniformInt(int lo, int hi);
// Uniform real in [lo, hi).
float uniformReal(float lo, float hi);

}  // namespace engine::random
