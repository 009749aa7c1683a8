// The shared random generator.
#include "engine/base/random.h"

namespace engine::random {

std::mt19937& generator() {
  // Seeded from the system's random device on first use, so runs differ until seed() is called;
  // all draws advance this one state.
  static std::mt19937 gen{std::random_device{}()};
  return gen;
}

void seed(uint32_t value) { generator().seed(value); }

int uniformInt(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(generator()); }

float uniformReal(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(generator()); }

}  // namespace engine::random
