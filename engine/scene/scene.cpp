// Scene.
#include "engine/scene/scene.h"

#include "engine/core/engine.h"

namespace engine {

// Both creation and relayout set the content size to the engine's visible size.
bool Scene::init() {
  relayout();
  return true;
}

void Scene::relayout() { setContentSize(Engine::get().getVisibleSize()); }

}  // namespace engine
