// A new frame (a resized or maximised window, fullscreen, a resized browser canvas): the launch's
// screen set-up runs again and every screen and overlay lays itself out again for it, keeping
// what it shows and where its flow stands.
#include "shell/AppDelegate.h"

#include <type_traits>
#include <utility>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/platform/files.h"
#include "engine/platform/main_thread.h"
#include "engine/platform/view.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/relayout.h"
#include "engine/scene/scene.h"
#include "play/GameScene.h"

using namespace engine;

namespace {

// Until the game screen lays its own views out again it is built afresh from its saved level,
// which closes its panels; once GameScene has a relayout of its own, the walk below takes it.
constexpr bool kGameScreenLaysOut = !std::is_same_v<decltype(&GameScene::relayout), void (ZebBaseLayer::*)()>;

Scene* withRebuiltGameScreen(Scene* scene) {
  if constexpr (kGameScreenLaysOut) return nullptr;
  Node* layer = scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
  return dynamic_cast<GameScene*>(layer) ? GameScene::createScene() : nullptr;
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
    // Sprites keep the frames they hold; the nodes a relayout builds take the new set's.
    SpriteFrameCache::get().removeAll();
    loadSpriteSheets();
  }
  // A screen already queued (the level complete screen after the last word) is laid out too.
  Scene* pending = engine.getPendingScene();
  if (Scene* rebuilt = withRebuiltGameScreen(pending ? pending : engine.getRunningScene())) {
    engine.replaceScene(rebuilt);
    pending = nullptr;
  }
  relayoutTree(engine.getRunningScene());
  relayoutTree(pending);
  const Size frame = view->getFrameSize();
  log("app: laid out again for %gx%g", frame.width, frame.height);
}
