// Registers every sandbox scene with the engine's sandbox registry.
#pragma once

namespace engine {
class Scene;
}

namespace sandbox {

// Adds all scenes below; called once at start-up.
void registerAll();

// One registration function per area, each in its own file.
void registerEngineScenes();
void registerAssetScenes();
void registerGameScenes();
void registerPlayScenes();
void registerScreenScenes();
void registerServiceScenes();
void registerDesignScenes();

// A scene with the game's background covering the visible area, for scenes that show a part over it.
engine::Scene* backdrop();

}  // namespace sandbox
