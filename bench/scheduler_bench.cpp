// The cost of one engine frame for a scene of 1,000 nodes, each running a sequence of two actions.
#include <benchmark/benchmark.h>

#include "engine/action/actions.h"
#include "engine/core/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace {

constexpr float kFrame = 1.f / 60;

// A running scene of n nodes, each moving then scaling; the sequence is long enough to outlast
// any run of the benchmark, so every frame steps n live sequences.
void buildScene(int n) {
  using namespace engine;
  Engine::get().reset();
  Scene* scene = Scene::create();
  Engine::get().runWithScene(scene);
  for (int i = 0; i < n; ++i) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(Sequence::create(MoveBy::create(1e6f, {100, 0}), ScaleTo::create(1e6f, 2)));
  }
  Engine::get().step(0);
}

void BM_ActionsFrame(benchmark::State& state) {
  buildScene(static_cast<int>(state.range(0)));
  for (auto _ : state) engine::Engine::get().step(kFrame);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  engine::Engine::get().reset();
}
BENCHMARK(BM_ActionsFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same, with sequences short enough that nodes keep crossing from the move to the scale and
// are restarted: the cost of starting parts, not only of stepping them.
void BM_ActionsFrameShort(benchmark::State& state) {
  using namespace engine;
  buildScene(0);
  Scene* scene = Engine::get().getRunningScene();
  for (int i = 0; i < state.range(0); ++i) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(RepeatForever::create(Sequence::create(
        MoveBy::create(0.1f + 0.001f * static_cast<float>(i % 50), {1, 0}), ScaleTo::create(0.1f, 2))));
  }
  for (auto _ : state) Engine::get().step(kFrame);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  Engine::get().reset();
}
BENCHMARK(BM_ActionsFrameShort)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
