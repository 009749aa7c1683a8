// Scene.
#include "engine/scene/scene.h"

#include "engine/core/engine.h"

namespace engine {

bool Scene::init() {
  setContentSize(Engine::get().getVisibleSize());
  return true;
}

}  // namespace engine
