// Sandbox scenes of the game's own screens.
#include "engine/harness/sandbox.h"
#include "play/GameScene.h"
#include "sandbox/sandbox.h"
#include "shell/GameHarness.h"

namespace sandbox {

void registerGameScenes() {
  // Scripts that open the game screen from here trace words on it; registering twice is harmless.
  registerGameHarnessCommands();
  engine::sandbox::add("game", [] { return GameScene::createScene(); });
}

}  // namespace sandbox
