// Touch dispatch with 1,000 listeners on a scene: a touch that every listener sees and none claims
// (the worst case, a full walk and a call per listener), and a tap claimed by the front-most one.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/input/touch.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace {

using namespace engine;

// n nodes in a grid of 10-unit squares, each with a listener that hit-tests its own box.
void buildScene(int n, bool claim) {
  Engine::get().reset();
  Scene* scene = Scene::create();
  Engine::get().runWithScene(scene);
  for (int i = 0; i < n; ++i) {
    Node* node = Node::create();
    node->setContentSize({10, 10});
    // Rows of 50: the row number is a whole division.
    // NOLINTNEXTLINE(bugprone-integer-division)
    node->setPosition(static_cast<float>(i % 50) * 10, static_cast<float>(i / 50) * 10);
    scene->addChild(node, i % 7);
    TouchListener* l = TouchListener::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [node, claim](Touch* t) {
      return claim &&
             node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(t->getLocation()));
    };
    l->onTouchEnded = [](Touch*) {};
    Engine::get().getTouchDispatcher().addListener(l, node);
  }
  Engine::get().step(0);
}

void BM_TouchUnclaimed(benchmark::State& state) {
  buildScene(static_cast<int>(state.range(0)), false);
  for (auto _ : state) {
    Engine::get().touch(TouchPhase::began, 0, {5, 5});
    Engine::get().touch(TouchPhase::ended, 0, {5, 5});
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  Engine::get().reset();
}
BENCHMARK(BM_TouchUnclaimed)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_TapHitTested(benchmark::State& state) {
  buildScene(static_cast<int>(state.range(0)), true);
  for (auto _ : state) {
    Engine::get().touch(TouchPhase::began, 0, {255, 105});
    Engine::get().touch(TouchPhase::ended, 0, {255, 105});
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  Engine::get().reset();
}
BENCHMARK(BM_TapHitTested)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
