// A new frame (a resized or maximised window, fullscreen, a resized browser canvas): the launch's
// screen set-up runs again and every screen and overlay lays itself out again for it, keeping
// what it shows and where its flow stands.
#include "shell/AppDelegate.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/platform/files.h"
#include "engine/platform/main_thread.h"
#include "engine/platform/view.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/relayout.h"
#include "engine/scene/scene.h"

using namespace engine;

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
  relayoutTree(engine.getRunningScene());
  relayoutTree(engine.getPendingScene());
  const Size frame = view->getFrameSize();
  log("app: laid out again for %gx%g", frame.width, frame.height);
}
