// player.json after unscrambling: the balance it holds.
#include "Utils/Player.h"
#include "tests/fuzz/fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_env::setUp();
  int32_t credit = Player::creditFromText(fuzz_env::text(data, size));
  if (credit < 0) __builtin_trap();
  return 0;
}
