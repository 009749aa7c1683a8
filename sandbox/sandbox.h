// Registers every sandbox scene with the engine's sandbox registry.
#pragma once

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

}  // namespace sandbox
