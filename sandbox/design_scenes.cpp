// Sandbox scene of the level design screen: the candidate of the shipped Turkish list at
// position 812, so screenshots show the same rows every run.
#include "design/LevelDesignScene.h"
#include "design/LevelFinder.h"
#include "engine/harness/sandbox.h"
#include "engine/platform/key_value_store.h"
#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

constexpr int kShownPosition = 812;

engine::Scene* designScene() {
  engine::KeyValueStore::get().setInt(LevelFinder::kIndexKey, kShownPosition);
  return LevelDesignScene::createScene();
}

}  // namespace

void registerDesignScenes() { engine::sandbox::add("design", designScene); }

}  // namespace sandbox
