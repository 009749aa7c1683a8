// Platform services: key-value store reads and writes on a real file, main-thread dispatch.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/log.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/main_thread.h"

namespace {

// A store file in a fresh temporary folder, removed when the benchmark ends.
struct TempStore {
  std::string dir;
  engine::KeyValueStore store;
  TempStore() {
    dir = (std::filesystem::temp_directory_path() / "morvil-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) std::abort();
    if (!store.open(dir + "/store.sqlite")) std::abort();
  }
  ~TempStore() {
    store.close();
    std::filesystem::remove_all(dir);
  }
};

void BM_StoreGetInt(benchmark::State& state) {
  TempStore t;
  t.store.setInt("lastLevelEN", 42);
  for (auto _ : state) benchmark::DoNotOptimize(t.store.getInt("lastLevelEN"));
}
BENCHMARK(BM_StoreGetInt);

void BM_StoreSetInt(benchmark::State& state) {
  TempStore t;
  int i = 0;
  for (auto _ : state) t.store.setInt("lastLevelEN", i++);
}
BENCHMARK(BM_StoreSetInt);

void BM_MainThreadPostDrain1000(benchmark::State& state) {
  int ran = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) engine::main_thread::post([&ran] { ++ran; });
    engine::main_thread::drain();
  }
  benchmark::DoNotOptimize(ran);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_MainThreadPostDrain1000);

}  // namespace

BENCHMARK_MAIN();
