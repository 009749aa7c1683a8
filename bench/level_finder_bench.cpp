// The level finder: one findNext on the shipped Turkish list, which walks the whole list for the
// candidates of one base word. Reads res/words_tr.txt of the source tree; the store stays in memory.
#include <benchmark/benchmark.h>

#include "design/LevelFinder.h"
#include "engine/platform/files.h"
#include "engine/platform/key_value_store.h"

namespace {

bool useTurkishList() {
  engine::Files::get().setAssetRoot(MORVIL_SOURCE_DIR);
  engine::Files::get().setSearchPaths({"res/"});
  return engine::Files::get().exists(LevelFinder::kWordsAsset);
}

// Base words at the start, at 812 (six letters, 21 candidates) and half-way through the list.
void BM_FindNext(benchmark::State& state) {
  if (!useTurkishList()) return state.SkipWithError("res/words_tr.txt is missing; nothing to measure");
  LevelFinder finder;
  const int position = static_cast<int>(state.range(0));
  size_t candidates = 0;
  for (auto _ : state) {
    engine::KeyValueStore::get().setInt(LevelFinder::kIndexKey, position);
    finder.findNext([&candidates](std::vector<std::string> words, uint64_t) { candidates = words.size(); });
  }
  state.counters["words"] = static_cast<double>(finder.words().size());
  state.counters["candidates"] = static_cast<double>(candidates);
}
BENCHMARK(BM_FindNext)->Arg(0)->Arg(812)->Arg(26000)->Unit(benchmark::kMillisecond);

void BM_LoadList(benchmark::State& state) {
  if (!useTurkishList()) return state.SkipWithError("res/words_tr.txt is missing; nothing to measure");
  for (auto _ : state) benchmark::DoNotOptimize(LevelFinder().words().size());
}
BENCHMARK(BM_LoadList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
