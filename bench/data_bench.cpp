// The word list: loading the Turkish list, membership of a present and an absent word, and the
// UTF-8 decoding of a typical word. Reads res/words_tr.txt of the source tree.
#include <benchmark/benchmark.h>

#include <string>

#include "Utils/Localization.h"
#include "Utils/w_utils.h"
#include "engine/base/log.h"
#include "engine/platform/files.h"

namespace {

// Points the asset reader at the source tree and switches to Turkish (the store stays in memory).
bool useTurkishList() {
  engine::Files::get().setAssetRoot(MORVIL_SOURCE_DIR);
  engine::Files::get().setSearchPaths({"res/"});
  Localization::getInstance()->setLanguageCode(1);
  return engine::Files::get().exists("words_tr.txt");
}

void BM_LoadWordsTurkish(benchmark::State& state) {
  if (!useTurkishList()) return state.SkipWithError("res/words_tr.txt is missing; nothing to measure");
  for (auto _ : state) w_utils::load_words();
  state.counters["words"] = static_cast<double>(w_utils::word_list.size());
}
BENCHMARK(BM_LoadWordsTurkish)->Unit(benchmark::kMillisecond);

void BM_IsValidPresent(benchmark::State& state) {
  if (!useTurkishList()) return state.SkipWithError("res/words_tr.txt is missing; nothing to measure");
  w_utils::load_words();
  const std::u32string& word = w_utils::word_list[w_utils::word_list.size() / 2];
  for (auto _ : state) benchmark::DoNotOptimize(w_utils::is_valid(word));
}
BENCHMARK(BM_IsValidPresent);

void BM_IsValidAbsent(benchmark::State& state) {
  if (!useTurkishList()) return state.SkipWithError("res/words_tr.txt is missing; nothing to measure");
  w_utils::load_words();
  const std::u32string word = U"ŞZQXĞW";
  for (auto _ : state) benchmark::DoNotOptimize(w_utils::is_valid(word));
}
BENCHMARK(BM_IsValidAbsent);

void BM_ConvertToWide(benchmark::State& state) {
  const std::string word = "KARIŞTIRICI";
  for (auto _ : state) benchmark::DoNotOptimize(w_utils::convert_to_w(word));
}
BENCHMARK(BM_ConvertToWide);

}  // namespace

BENCHMARK_MAIN();
