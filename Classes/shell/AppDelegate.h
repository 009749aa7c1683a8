// The game's application object: context attributes, the launch sequence (language, design
// resolution, resource set, sprite sheets, first scene, services) and the background callbacks.
#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/platform/application.h"

namespace engine {
class View;
}  // namespace engine

class AppDelegate : public engine::Application {
 public:
  // One of the three resource sets: reference size and asset directory.
  struct Resource {
    engine::Size size;
    const char* directory;
  };
  // What a frame size leads to: the design resolution, the resource set and the content scale.
  struct ScreenSetup {
    engine::Size design;
    Resource resource;
    float contentScale;
  };
  static constexpr Resource kSmall{{540, 960}, "res/1x/"};
  static constexpr Resource kMedium{{810, 1440}, "res/2x/"};
  static constexpr Resource kLarge{{1080, 1920}, "res/3x/"};

  // The screen set-up for a device frame in pixels.
  static ScreenSetup screenSetupFor(engine::Size frame);
  // The set-up to use now: wanted when its image set is on hand; else wanted with the image set in
  // use (at the launch: one on hand), while the wanted set is fetched and the set-up runs again.
  static ScreenSetup withReadySet(const ScreenSetup& wanted);
  // Starts decoding the sprite sheets, letter font and splash cover of the frame's resolution set.
  static void preloadLaunchArt(engine::Size frame);
  // Applies screenSetupFor(the view's frame): design resolution, search paths, content scale; the
  // launch and every frame change run it.
  static ScreenSetup applyScreenSetup(engine::View& view);

  void initGLContextAttrs() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  // Lays the running screen out again for the new frame, once per frame however many sizes came.
  void applicationFrameDidChange(engine::Size frame) override;

 private:
  // The two sprite sheets of the current resource set, into the sprite-frame cache.
  static void loadSpriteSheets();
  void relayout();
  bool relayoutQueued_ = false;
};
