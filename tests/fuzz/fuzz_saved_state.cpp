// The game screen's saved state, as stored: parsed, checked against a level, written back.
#include "Utils/LevelLoader.h"
#include "Utils/SavedLevel.h"
#include "tests/fuzz/fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_env::setUp();
  std::optional<SavedLevel> saved = SavedLevel::parse(fuzz_env::text(data, size));
  if (!saved) return 0;
  static const LevelObject level = LevelLoader::readLevel("levels/en/easy/level_820.json");
  saved->fitTo(level, [](const std::u32string& w) { return w.size() % 2 == 0; });
  (void)saved->toJson();
  return 0;
}
