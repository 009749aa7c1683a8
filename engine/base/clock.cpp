// Engine clock state.
#include "engine/base/clock.h"

#include <chrono>
#include <optional>

namespace engine::clock {
namespace {

std::optional<int64_t> pinned;
double pinnedAtGame = 0;
double game = 0;

}  // namespace

int64_t nowMicros() {
  if (pinned) {
    // Saturates: a clock pinned near the end of time stays there instead of wrapping round.
    int64_t sum = 0;
    if (__builtin_add_overflow(*pinned, static_cast<int64_t>((game - pinnedAtGame) * 1e6), &sum))
      return INT64_MAX;
    return sum;
  }
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

void pin(int64_t micros) {
  pinned = micros;
  pinnedAtGame = game;
}

void unpin() { pinned.reset(); }

double gameSeconds() { return game; }

void advance(double seconds) { game += seconds; }

}  // namespace engine::clock
