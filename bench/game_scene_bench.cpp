// The game screen's costs: building it for a fresh level (level choice, grid, wheel, buttons and the
// first save), one frame while a word is traced (lines rebuilt on a move, a reaction animating,
// the scene drawn headless), and one frame of a long extra-words panel.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Utils/Localization.h"
#include "Utils/Player.h"
#include "Utils/w_utils.h"
#include "engine/base/redraw.h"
#include "engine/core/engine.h"
#include "engine/platform/files.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/view.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/scene.h"
#include "play/ExtraWordsView.h"
#include "play/GameScene.h"
#include "play/LetterView.h"
#include "services/install.h"
#include "tests/support/headless_view.h"

namespace {

constexpr float kFrame = 1.f / 60;

// A headless 540 x 960 view with the game's art, a store in a temporary folder and the word list.
bool prepare() {
  static bool ready = [] {
    if (!headless_view::ensure(headless_view::Drawing::gl, "game scene bench")) return false;
    services::install();  // as the game's programs do
    engine::Files& files = engine::Files::get();
    files.setAssetRoot(MORVIL_SOURCE_DIR);
    files.setSearchPaths({"res/1x/", "res/"});
    std::string dir = (std::filesystem::temp_directory_path() / "morvil-game-bench").string();
    std::filesystem::create_directories(dir);
    files.setWritablePath(dir);
    engine::KeyValueStore::get().open(dir + "/store.sqlite");
    engine::SpriteFrameCache::get().addSpriteFramesWithFile("new_assets.plist");
    w_utils::load_words();
    return true;
  }();
  return ready;
}

// Forgets the level in play so the next screen starts the first level afresh.
void forgetLevel() {
  engine::KeyValueStore::get().setString(Localization::getInstance()->localize("GS_GAMEDATA"), "{}");
  engine::KeyValueStore::get().setInt(Localization::getInstance()->localize("CURRENT_LEVEL_TAG"), 0);
}

void BM_BuildGameScreen(benchmark::State& state) {
  if (!prepare()) return state.SkipWithError("no GL context");
  for (auto _ : state) {
    state.PauseTiming();
    forgetLevel();
    state.ResumeTiming();
    GameScene* screen = GameScene::create();
    benchmark::DoNotOptimize(screen);
    state.PauseTiming();
    engine::Engine::get().step(0);  // the pool releases the screen
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildGameScreen)->Unit(benchmark::kMillisecond);

// Every frame moves the finger between two traced tiles, so the lines and highlighting are rebuilt,
// and a new reaction starts every 30 frames, so one is always animating its letters. The GL variant
// includes Mesa's software rasteriser, which a phone's GPU does instead; the engine variant draws
// into the batching renderer without GL, which is the engine's own CPU cost of a frame.
void tracingFrames(benchmark::State& state) {
  forgetLevel();
  engine::Engine& e = engine::Engine::get();
  e.reset();
  e.runWithScene(GameScene::createScene());
  for (int i = 0; i < 40; ++i) e.step(kFrame);  // the shuffle settles
  auto* screen = static_cast<GameScene*>(e.getRunningScene()->getChildren().front());
  auto* wheel = screen->getChildByName<LetterView>("letterView");
  std::vector<engine::Vec2> tiles = wheel->tileWorldPositions();
  e.touch(engine::TouchPhase::began, 0, tiles[0]);
  e.touch(engine::TouchPhase::moved, 0, tiles[1]);
  int frame = 0;
  for (auto _ : state) {
    engine::Vec2 a = tiles[1], b = tiles[0] + (tiles[1] - tiles[0]) * 0.6f;
    e.touch(engine::TouchPhase::moved, 0, frame % 2 ? a : b);
    if (frame % 30 == 0) screen->react(GameScene::kPositive);
    e.step(kFrame);
    ++frame;
  }
  state.counters["draw_calls"] = e.getRenderer()->getDrawCallCount();
  e.touch(engine::TouchPhase::cancelled, 0, tiles[1]);
  e.reset();
}

void BM_TracingFrameGl(benchmark::State& state) {
  if (!prepare()) return state.SkipWithError("no GL context");
  tracingFrames(state);
}
BENCHMARK(BM_TracingFrameGl)->Unit(benchmark::kMillisecond);

void BM_TracingFrameEngine(benchmark::State& state) {
  if (!prepare()) return state.SkipWithError("no GL context");
  engine::Engine& e = engine::Engine::get();
  e.setRenderer(new engine::Renderer());
  tracingFrames(state);
  e.setRenderer(engine::createGLRenderer());
}
BENCHMARK(BM_TracingFrameEngine)->Unit(benchmark::kMillisecond);

// One frame of the extra-words panel with N words on the screen, drawn through GL: rows past the
// panel's clip cost nothing once they are left out, so 5000 words cost about what 50 do.
void BM_ExtraWordsPanelFrame(benchmark::State& state) {
  if (!prepare()) return state.SkipWithError("no GL context");
  engine::Engine& e = engine::Engine::get();
  e.reset();
  engine::Scene* scene = engine::Scene::create();
  e.runWithScene(scene);
  std::vector<std::u32string> words;
  for (int64_t i = 0; i < state.range(0); ++i)
    words.push_back(w_utils::convert_to_w("WORD" + std::to_string(i)));
  ExtraWordsView* panel = ExtraWordsView::create();
  const engine::Size visible = e.getVisibleSize();
  panel->setContentSize({0.9f * visible.width, visible.height});
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(0.5f * visible.width, 0.5f * visible.height);
  panel->maxHeight = 0.5f * visible.height;
  panel->initWithWords(words);
  scene->addChild(panel);
  e.step(kFrame);
  for (auto _ : state) {
    engine::redraw::mark();
    e.step(kFrame);
  }
  state.counters["draw_calls"] = e.getRenderer()->getDrawCallCount();
  e.reset();
}
BENCHMARK(BM_ExtraWordsPanelFrame)->Arg(50)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
