// A level file: its target and extra words.
#include "Utils/LevelLoader.h"
#include "tests/fuzz/fuzz_env.h"

// Parses the input as a level and traps, which the fuzzer reports as a crash, when a keyword is
// shorter than its predecessor.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_env::setUp();
  LevelObject level = LevelLoader::levelFromText(fuzz_env::text(data, size), "levels/en/easy/level_1.json");
  for (size_t i = 1; i < level.keywords.size(); ++i)
    if (level.keywords[i - 1].size() > level.keywords[i].size()) __builtin_trap();
  return 0;
}
