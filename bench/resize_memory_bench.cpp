// The game's memory over many frame changes: the whole game, launched headless as the program does,
// on its game screen, with every frame drawn through GL; the frame goes through ten shapes
// (portrait, landscape, small, phone, tablet, desktop), each a pixel or more off the last time, so
// every resize asks for text at a new content scale. The heap in use (malloc's, the GL driver's
// included) after 1,000 resizes is reported against the heap after 10: 1.0 is a steady game.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/files.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/window.h"
#include "engine/scene/scene.h"
#include "play/GameScene.h"
#include "screens/SplashScene.h"
#include "services/install.h"
#include "shell/AppDelegate.h"
#include "shell/GameConstants.h"

namespace {

constexpr float kFrame = 1.f / 60;

// The ten shapes a resize walks through; the n-th pass adds n pixels to both sides.
constexpr std::array<engine::Size, 10> kShapes{{{540, 960},
                                                {1280, 720},
                                                {320, 480},
                                                {900, 600},
                                                {390, 844},
                                                {1080, 1920},
                                                {2048, 1536},
                                                {768, 1024},
                                                {1920, 1080},
                                                {600, 800}}};

engine::Size shapeOf(int i) {
  engine::Size s = kShapes[static_cast<size_t>(i) % kShapes.size()];
  float extra = static_cast<float>((i / static_cast<int>(kShapes.size())) % 37);
  return {s.width + extra, s.height + extra};
}

void steps(int frames) {
  for (int i = 0; i < frames; ++i) engine::Engine::get().step(kFrame);
}

// Bytes malloc hands out now, in every arena and in mapped blocks: what the game and the GL driver
// hold, without the pages the allocator keeps for later.
double heapMegabytes() {
  struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double residentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

bool onGameScreen() {
  engine::Scene* scene = engine::Engine::get().getRunningScene();
  return scene && !scene->getChildren().empty() && dynamic_cast<GameScene*>(scene->getChildren().front());
}

// The game launched as the program launches it, past the splash screen, on its game screen.
bool launch() {
  static AppDelegate* app = nullptr;
  if (app) return true;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // The software rasteriser's threads keep pools of frame memory whose size depends on how far the
  // game ran ahead of them, which swamps what the game holds; drawing on the calling thread gives
  // the same figure run after run. LP_NUM_THREADS set in the environment is kept.
  setenv("LP_NUM_THREADS", "0", 0);
  services::install();  // as the game's programs do
  engine::Files& files = engine::Files::get();
  files.setAssetRoot(MORVIL_SOURCE_DIR);
  std::string dir = (std::filesystem::temp_directory_path() / "morvil-resize-bench").string();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  if (!files.setWritablePath(dir)) return false;
  engine::KeyValueStore::get().open(files.getWritablePath() + "store.sqlite");
  engine::KeyValueStore::get().setBool(KEY_LANGUAGE_SELECTED, true);
  engine::window::configure({.frame = {540, 960}, .headless = true, .drawEveryFrame = true});
  SplashScene::setDelay(0);
  app = new AppDelegate();  // lives as long as the engine, which calls it on every frame change
  app->initGLContextAttrs();
  app->applicationDidFinishLaunching();
  for (int i = 0; i < 120 && !onGameScreen(); ++i) steps(1);
  return engine::window::hasWindow() && onGameScreen();
}

// Back to the first frame, the relayout done and a second of play drawn: what stays is what the
// game holds for good.
void settle() {
  engine::window::resize(kShapes[0]);
  steps(60);
}

void BM_HeapAfterResizes(benchmark::State& state) {
  if (!launch()) return state.SkipWithError("no GL context");
  const int resizes = static_cast<int>(state.range(0));
  for (auto _ : state) {
    int done = 0;
    auto resizeUpTo = [&done](int count) {
      for (; done < count; ++done) {
        engine::window::resize(shapeOf(done));
        steps(3);
      }
      settle();
    };
    resizeUpTo(10);
    double heap10 = heapMegabytes(), rss10 = residentMegabytes();
    resizeUpTo(resizes);
    double heapN = heapMegabytes(), rssN = residentMegabytes();
    state.counters["heap_10_MB"] = heap10;
    state.counters["heap_N_MB"] = heapN;
    state.counters["heap_ratio"] = heapN / heap10;
    state.counters["rss_10_MB"] = rss10;
    state.counters["rss_N_MB"] = rssN;
  }
}
BENCHMARK(BM_HeapAfterResizes)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
