// Sandbox scenes that show the engine's nodes and widgets.
#include "sandbox/sandbox.h"

namespace sandbox {

void registerEngineScenes() {}

}  // namespace sandbox
