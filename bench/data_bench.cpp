// The word list: load time and memory of the shipped lists and of lists ten times larger, and
// membership of a present and an absent word, and the UTF-8 decoding of a typical word. A forged
// saved state of N words (half of them repeats), read and fitted to its level: linear in N. Memory is
// what the list holds after loading, as counted by this program's allocation hooks; load time
// includes waiting for the list to be built. A list that was not read whole fails the run.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "Utils/Localization.h"
#include "Utils/SavedLevel.h"
#include "Utils/w_utils.h"
#include "engine/platform/files.h"

namespace {

std::atomic<long long> liveBytes{0};
long long baseline = -1;  // bytes in use before the first list was loaded
bool inputUnread = false;

}  // namespace

// Every allocation carries its size in front, so frees can be counted too.
void* operator new(size_t size) {
  auto* p = static_cast<size_t*>(std::malloc(size + sizeof(std::max_align_t)));
  if (!p) throw std::bad_alloc();
  *p = size;
  liveBytes += static_cast<long long>(size);
  return reinterpret_cast<char*>(p) + sizeof(std::max_align_t);
}
void operator delete(void* q) noexcept {
  if (!q) return;
  auto* p = reinterpret_cast<size_t*>(static_cast<char*>(q) - sizeof(std::max_align_t));
  liveBytes -= static_cast<long long>(*p);
  std::free(p);
}
void operator delete(void* q, size_t) noexcept { operator delete(q); }

namespace {

namespace fs = std::filesystem;

// An asset root holding the shipped list of a language and, as the other language's file, the
// same list ten times over (each entry with one of ten endings, so the entries stay distinct).
const std::string& listRoot() {
  static const std::string root = [] {
    fs::path dir = fs::temp_directory_path() / "morvil-words-bench";
    fs::create_directories(dir / "res");
    return dir.string();
  }();
  return root;
}

// Writes the list and makes it the language's; the number of entries written, 0 when the shipped
// list is missing.
size_t useList(int language, bool tenTimes) {
  const char* name = language == 0 ? "words_en.txt" : "words_tr.txt";
  fs::path shipped = fs::path(MORVIL_SOURCE_DIR) / "res" / name;
  if (!fs::exists(shipped)) return 0;
  if (baseline < 0) baseline = liveBytes;
  fs::path target = fs::path(listRoot()) / "res" / name;
  std::ifstream in(shipped);
  std::ofstream out(target, std::ios::trunc);
  std::string line;
  const char* endings[] = {"", "A", "B", "C", "D", "E", "F", "G", "H", "K"};
  size_t entries = 0;
  while (std::getline(in, line))
    for (int k = 0; k < (tenTimes ? 10 : 1); ++k) out << line << endings[k] << '\n', ++entries;
  out.close();
  engine::Files::get().setAssetRoot(listRoot());
  engine::Files::get().setSearchPaths({"res/"});
  Localization::getInstance()->setLanguageCode(language);
  return entries;
}

void BM_LoadWords(benchmark::State& state) {
  int language = static_cast<int>(state.range(0));
  bool tenTimes = state.range(1) != 0;
  size_t entries = useList(language, tenTimes);
  if (entries == 0) return state.SkipWithError("the shipped word list is missing");
  state.SetLabel(std::string(language == 0 ? "en" : "tr") + (tenTimes ? " x10" : ""));
  for (auto _ : state) {
    w_utils::load_words();
    benchmark::DoNotOptimize(w_utils::is_valid(U""));  // waits for the list
  }
  // A list the game refused (too large, unreadable) loads in no time and holds nothing: that is
  // no figure of loading it.
  if (w_utils::word_list().size() != entries) {
    inputUnread = true;
    return state.SkipWithError(
        ("the list was not read whole: " + std::to_string(w_utils::word_list().size()) + " of " +
         std::to_string(entries) + " entries")
            .c_str());
  }
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["MiB"] = static_cast<double>(liveBytes - baseline) / (1 << 20);
}
// Lists in growing size: what a smaller list left behind is then never counted against a larger one.
BENCHMARK(BM_LoadWords)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

void BM_IsValid(benchmark::State& state) {
  if (useList(1, false) == 0) return state.SkipWithError("the shipped word list is missing");
  w_utils::load_words();
  const bool present = state.range(0) != 0;
  const std::u32string word = present ? w_utils::convert_to_w("LİMLER") : U"ŞZQXĞW";
  state.SetLabel(present ? "present" : "absent");
  for (auto _ : state) benchmark::DoNotOptimize(w_utils::is_valid(word));
}
BENCHMARK(BM_IsValid)->Arg(1)->Arg(0);

void BM_ConvertToWide(benchmark::State& state) {
  const std::string word = "KARIŞTIRICI";
  for (auto _ : state) benchmark::DoNotOptimize(w_utils::convert_to_w(word));
}
BENCHMARK(BM_ConvertToWide);

void BM_ReadForgedSavedState(benchmark::State& state) {
  const int64_t words = state.range(0);
  std::string text = R"({"path": "levels/en/easy/level_820.json", "writtens": [], "whites": [)";
  for (int64_t i = 0; i < words; ++i) text += "\"HAT" + std::to_string(i % (words / 2 + 1)) + "\",";
  text += R"("HAT"], "users": []})";
  LevelObject level;
  level.keywords = {U"HAT", U"THAT"};
  for (auto _ : state) {
    std::optional<SavedLevel> saved = SavedLevel::parse(text);
    saved->fitTo(level, [](const std::u32string&) { return true; });
    benchmark::DoNotOptimize(saved->whites.size());
  }
  state.SetComplexityN(words);
}
BENCHMARK(BM_ReadForgedSavedState)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

// A figure of input that was not read is no figure: the run fails.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (inputUnread) std::fprintf(stderr, "data_bench: a word list was not read whole\n");
  return inputUnread ? 1 : 0;
}
