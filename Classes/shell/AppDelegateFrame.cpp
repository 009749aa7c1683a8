// A new frame (a resized or maximised window, fullscreen, a resized browser canvas): the launch's
// screen set-up runs again and the screen in play is rebuilt for it from what it keeps saved.
#include "shell/AppDelegate.h"

#include <utility>

#include "design/LevelDesignScene.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/platform/files.h"
#include "engine/platform/main_thread.h"
#include "engine/platform/view.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/scene.h"
#include "play/GameScene.h"
#include "screens/SplashScene.h"
#include "screens/WinLevelScene.h"

using namespace engine;

namespace {

// The same screen built afresh; nullptr where a rebuild could repeat what must happen once.
Scene* rebuilt(Scene* scene) {
  Node* layer = scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
  // The game screen resumes from the saved level: found words, hinted letters, coins.
  if (dynamic_cast<GameScene*>(layer)) return GameScene::createScene();
  if (auto* win = dynamic_cast<WinLevelScene*>(layer)) {
    // A wheel of fortune on screen may have been spun: a second one would pay a second spin.
    if (win->isRunning() && win->getChildByName(WinLevelScene::kWheelName)) return nullptr;
    return WinLevelScene::createScene(win->writtenWords);
  }
  if (dynamic_cast<SplashScene*>(layer)) return SplashScene::createScene();
  if (dynamic_cast<LevelDesignScene*>(layer)) return LevelDesignScene::createScene();
  return nullptr;
}

}  // namespace

void AppDelegate::applicationFrameDidChange(Size) {
  // A window being dragged larger reports many sizes in one frame; the last one counts.
  if (std::exchange(relayoutQueued_, true)) return;
  main_thread::post([this] { relayout(); });
}

void AppDelegate::relayout() {
  relayoutQueued_ = false;
  Engine& engine = Engine::get();
  View* view = engine.getView();
  if (!view) return;
  const std::string oldSet =
      Files::get().getSearchPaths().empty() ? "" : Files::get().getSearchPaths().front();
  ScreenSetup setup = applyScreenSetup(*view);
  if (oldSet != setup.resource.directory) {
    // Sprites keep the frames they hold; new ones come from the new set's sheets.
    SpriteFrameCache::get().removeAll();
    loadSpriteSheets();
  }
  // A screen already queued (the level complete screen after the last word) is the one to rebuild.
  Scene* current = engine.getPendingScene() ? engine.getPendingScene() : engine.getRunningScene();
  if (Scene* scene = rebuilt(current)) {
    engine.replaceScene(scene);
  } else if (current && !current->getChildren().empty()) {
    log("app: the %s keeps its layout for the new frame",
        current->getChildren().front()->getTypeName().c_str());
  }
}
