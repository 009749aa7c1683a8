// The frame loop: drain dispatch, switch scenes, run updates and actions, draw, release.
#include "engine/core/engine.h"

#include "engine/base/clock.h"
#include "engine/base/object.h"
#include "engine/base/redraw.h"
#include "engine/core/redraw_check.h"
#include "engine/platform/application.h"
#include "engine/platform/deferred_write.h"
#include "engine/platform/main_thread.h"
#include "engine/platform/view.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"

namespace engine {

Engine& Engine::get() {
  static Engine* engine = new Engine();  // never destroyed: nodes may outlive static teardown
  return *engine;
}

// Both are defined here because the unique_ptr members hold types the header only declares, and
// deleting those needs their full definitions.
Engine::Engine() = default;
Engine::~Engine() = default;

void Engine::runWithScene(Scene* scene) {
  // With a scene already running the new one is only queued; a null scene also ends up in
  // replaceScene, which ignores it.
  if (running_ || !scene) return replaceScene(scene);
  redraw::mark();
  running_ = scene;
  scene->onEnter();
  scene->onEnterTransitionDidFinish();
  if (onSceneChanged) onSceneChanged(scene);
}

void Engine::replaceScene(Scene* scene) {
  // A second call before the switch overwrites the queued scene, so the earlier one is released
  // without being entered.
  if (scene) next_ = scene;
}

void Engine::switchScene() {
  if (!next_) return;
  redraw::mark();
  // old keeps the outgoing scene alive through its own onExit and cleanup. next_ is empty before
  // onEnter runs, so a replaceScene called from there queues a further switch instead of being
  // lost.
  RefPtr<Scene> old = std::move(running_);
  running_ = std::move(next_);
  touches_.cancelAll();
  if (old) {
    old->onExit();
    old->cleanup();
  }
  running_->onEnter();
  running_->onEnterTransitionDidFinish();
  if (onSceneChanged) onSceneChanged(running_.get());
  old.reset();
}

bool Engine::step(float dt, bool visible) {
  main_thread::drain();
  switchScene();
  scheduler_.update(dt);
  actions_.update(dt);
  // Switches again so that a scene queued by an update or an action is entered before this frame
  // is drawn.
  switchScene();
  const bool drawn = visible && redraw::isMarked();
  const bool submits = renderer_ && renderer_->drawsEachFrame();
  if (drawn) {
    redraw::clear();  // before drawing: a change made while drawing asks for another frame
    if (submits) draw();
    ++drawnFrames_;
  }
  if (redrawCheck_ && visible && renderer_ && view_) {
    // draw() has already filled the queue if it ran; otherwise it is built here just for the
    // comparison, without endFrame.
    if (!(drawn && submits)) queueFrame();
    redrawCheck_->afterFrame(*renderer_, drawn, frames_, clock::gameSeconds());
  }
  deferred_write::flush();
  clock::advance(dt);
  ++frames_;
  // Comes last so that objects created during the frame with no other owner live through its
  // updates and drawing.
  AutoreleasePool::get().drain();
  return drawn;
}

void Engine::queueFrame() {
  // Needs both a renderer and a view; step() and draw() test for them before calling.
  renderer_->beginFrame(*view_);
  if (running_) running_->visit(*renderer_, {});
}

void Engine::draw() {
  if (!renderer_ || !view_) return;
  queueFrame();
  renderer_->endFrame();
}

float Engine::timeUntilWork() const {
  if (redraw::isMarked() || next_ || actions_.hasActiveActions() || main_thread::pending() > 0) return 0;
  return scheduler_.timeUntilDue();
}

void Engine::passTime(float seconds) {
  if (seconds <= 0) return;
  // Actions and the frame count are left alone: only timers and the game clock learn of the slept
  // span.
  scheduler_.passTime(seconds);
  clock::advance(seconds);
}

void Engine::setRedrawCheck(bool on) {
  // Turning the check on twice keeps its stored frame and fault; turning it off drops both.
  if (on && !redrawCheck_) redrawCheck_ = std::make_unique<RedrawCheck>();
  if (!on) redrawCheck_.reset();
}

const std::string& Engine::getRedrawFault() const {
  static const std::string none;
  return redrawCheck_ ? redrawCheck_->getFault() : none;
}

void Engine::touch(TouchPhase phase, int id, Vec2 location) {
  redraw::mark();
  touches_.dispatch(phase, id, location, running_.get());
}

bool Engine::key(const KeyEvent& event) {
  redraw::mark();
  return keys_.dispatchKey(event, running_.get());
}

bool Engine::text(const std::string& utf8) {
  redraw::mark();
  return keys_.dispatchText(utf8, running_.get());
}

bool Engine::wheel(const WheelEvent& event) { return keys_.dispatchWheel(event, running_.get()); }

void Engine::resizeFrame(Size frame) {
  if (!view_ || frame.width < 1 || frame.height < 1) return;
  const Size& old = view_->getFrameSize();
  if (old.width == frame.width && old.height == frame.height) return;
  redraw::mark();
  // Touches end before the view changes size, so none spans two frame sizes.
  touches_.cancelAll();
  view_->setFrameSize(frame);
  if (Application* app = Application::get()) app->applicationFrameDidChange(frame);
}

void Engine::setView(View* view) {
  redraw::mark();
  view_.reset(view);
}

void Engine::setRenderer(Renderer* renderer) {
  // Textures the old renderer lets go of while it is destroyed are freed through the new one.
  TextureCache::get().getContext().renderer = renderer;
  renderer_.reset(renderer);
}

void Engine::setContentScaleFactor(float f) {
  if (f != contentScale_) redraw::mark();
  contentScale_ = f;
  TextureCache::get().getContext().contentScale = f;
}

Size Engine::getVisibleSize() const { return view_ ? view_->getVisibleSize() : Size{540, 960}; }

Vec2 Engine::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2{}; }

void Engine::reset() {
  redraw::mark();
  touches_.cancelAll();
  // The switch has not entered a queued scene yet, so it is released without onExit or cleanup.
  next_.reset();
  if (running_) {
    running_->onExit();
    running_->cleanup();
    running_.reset();
  }
  // Deletes what only the pool still held, which can include the scene itself if it was created
  // since the last drain.
  AutoreleasePool::get().drain();
}

}  // namespace engine
