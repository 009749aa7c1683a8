// The list of sandbox areas.
#include "sandbox/sandbox.h"

#include "Utils/layout_utils.h"
#include "engine/core/engine.h"
#include "engine/scene/scene.h"

namespace sandbox {

// Each call adds the scenes of one area; a new area needs a declaration in sandbox.h and a call
// here, or its scenes stay out of the registry.
void registerAll() {
  registerEngineScenes();
  registerAssetScenes();
  registerGameScenes();
  registerPlayScenes();
  registerScreenScenes();
  registerServiceScenes();
  registerDesignScenes();
}

engine::Scene* backdrop() {
  engine::Scene* scene = engine::Scene::create();
  layout_utils::addCover(scene, "bg.jpg", engine::Engine::get().getVisibleSize());
  return scene;
}

}  // namespace sandbox
