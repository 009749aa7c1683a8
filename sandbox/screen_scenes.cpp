// Sandbox scenes of the screens around play: the splash screen, the level complete screen with a
// few words (and with the wheel of fortune of a tenth level) and the settings pane over the game's
// background. Words and texts follow the current language.
#include <climits>
#include <string>
#include <vector>

#include "Utils/Localization.h"
#include "engine/core/engine.h"
#include "engine/harness/sandbox.h"
#include "engine/platform/key_value_store.h"
#include "engine/scene/scene.h"
#include "sandbox/sandbox.h"
#include "screens/ChooseLanguagePane.h"
#include "screens/SplashScene.h"
#include "screens/WinLevelScene.h"

namespace sandbox {
namespace {

using namespace engine;

bool turkish() { return Localization::getInstance()->getLanguageCode() == 1; }

// Five words, shortest first, as a solved level hands them over: two full rows and a centred one.
std::vector<std::u32string> writtenWords() {
  if (turkish()) return {U"YET", U"ŞİŞ", U"GÜÇ", U"ETKİ", U"YETKİ"};
  return {U"ART", U"RAT", U"TEAR", U"HEART", U"EARTH"};
}

Scene* winScene() { return WinLevelScene::createScene(writtenWords()); }

// The level complete screen of a tenth level: the wheel of fortune over it.
Scene* winWheelScene() {
  KeyValueStore::get().setInt(Localization::getInstance()->localize("CURRENT_LEVEL_TAG"), 10);
  return WinLevelScene::createScene(writtenWords());
}

// The pane over the game's background, as the settings button shows it.
Scene* settingsScene() {
  Scene* scene = backdrop();
  if (ChooseLanguagePane* pane = ChooseLanguagePane::create()) scene->addChild(pane, INT_MAX);
  return scene;
}

}  // namespace

void registerScreenScenes() {
  engine::sandbox::add("splash", [] { return SplashScene::createScene(); });
  engine::sandbox::add("win", winScene);
  engine::sandbox::add("win_wheel", winWheelScene);
  engine::sandbox::add("settings", settingsScene);
}

}  // namespace sandbox
