// The engine's running state: the scene being shown, the scheduler, actions, touch dispatch, the
// view and renderer, and the frame step that ties them together.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/action/action_manager.h"
#include "engine/base/geometry.h"
#include "engine/input/keyboard.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/scene/scheduler.h"

namespace engine {

class Node;
class RedrawCheck;
class Renderer;
class Scene;
class View;

class Engine {
 public:
  static Engine& get();

  // Shows the first scene.
  void runWithScene(Scene* scene);
  // Replaces the running scene at the start of the next frame; the old one is destroyed then.
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return running_.get(); }
  // The scene replaceScene queued for the next frame, or nullptr.
  Scene* getPendingScene() const { return next_.get(); }
  // Fires with the scene's layer class name whenever the running scene changes.
  std::function<void(Scene*)> onSceneChanged;

  // One frame: drain main-thread work, switch scenes, run updates and actions, draw if the picture
  // changed (engine/base/redraw.h), release. Without visible nothing is drawn (the window cannot
  // be seen) and the change waits for a frame that is. True when the frame was drawn, or would
  // have been where the renderer does not draw each frame.
  bool step(float dt, bool visible = true);
  // Queues the running scene into the renderer as one frame and finishes it (step does it when
  // the renderer draws each frame).
  void draw();
  // Delivers a touch phase at a point in design units to the running scene; input always marks
  // the picture, so the frame after it is drawn.
  void touch(TouchPhase phase, int id, Vec2 location);
  // Delivers a key press or typed UTF-8 text to the running scene; true when a listener used it.
  bool key(const KeyEvent& event);
  bool text(const std::string& utf8);
  // Delivers a turn of the mouse wheel to the running scene; true when a listener used it.
  bool wheel(const WheelEvent& event);
  uint64_t getFrameCount() const { return frames_; }
  // Frames drawn (or that would have been) so far.
  uint64_t getDrawnFrameCount() const { return drawnFrames_; }

  // Seconds until the next frame has something to do: 0 while the picture is marked, an action
  // or a per-frame update runs, or main-thread work or a scene waits; else the time to the next
  // timer, infinity when there is none. A frame loop may sleep that long (or until input).
  float timeUntilWork() const;
  // Hands the timers and the game clock a span the frame loop slept through without frames.
  void passTime(float seconds);

  // Tests: queues every frame, and a frame that differs from the last drawn one while nothing
  // marked a change (a node changed behind the engine's back) is a fault, kept for getRedrawFault.
  void setRedrawCheck(bool on);
  // The first such fault ("" while there is none).
  const std::string& getRedrawFault() const;

  // The platform's frame changed to a new size in pixels (a resized window or canvas): cancels the
  // touches in flight, gives the view its new frame and tells the application. Same size: nothing.
  void resizeFrame(Size frame);

  void setView(View* view);  // takes ownership
  View* getView() const { return view_.get(); }
  void setRenderer(Renderer* renderer);  // takes ownership; handed on to the textures
  Renderer* getRenderer() const { return renderer_.get(); }
  // The view's visible size and origin; the design size 540 x 960 when there is no view yet.
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  // Handed on to the textures, sprite frames and fonts, like the renderer.
  void setContentScaleFactor(float f);
  float getContentScaleFactor() const { return contentScale_; }

  Scheduler& getScheduler() { return scheduler_; }
  ActionManager& getActionManager() { return actions_; }
  TouchDispatcher& getTouchDispatcher() { return touches_; }
  KeyDispatcher& getKeyDispatcher() { return keys_; }

  // Drops the scene and everything queued (tests use it between cases).
  void reset();

 private:
  Engine();
  ~Engine();
  void switchScene();
  void queueFrame();

  Scheduler scheduler_;
  ActionManager actions_;
  TouchDispatcher touches_;
  KeyDispatcher keys_;
  RefPtr<Scene> running_, next_;
  std::unique_ptr<View> view_;
  std::unique_ptr<Renderer> renderer_;
  float contentScale_ = 1;
  uint64_t frames_ = 0, drawnFrames_ = 0;
  std::unique_ptr<RedrawCheck> redrawCheck_;
};

}  // namespace engine
