// The list of sandbox areas.
#include "sandbox/sandbox.h"

namespace sandbox {

void registerAll() {
  registerEngineScenes();
  registerAssetScenes();
  registerGameScenes();
  registerPlayScenes();
  registerScreenScenes();
  registerServiceScenes();
  registerDesignScenes();
}

}  // namespace sandbox
