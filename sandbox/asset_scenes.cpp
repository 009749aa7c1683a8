// Sandbox scenes that show the game's art in place.
#include "sandbox/sandbox.h"

namespace sandbox {

void registerAssetScenes() {}

}  // namespace sandbox
