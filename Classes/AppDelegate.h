// The game's application object: context attributes, the launch sequence (language, design
// resolution, resource set, sprite sheets, first scene, services) and the background callbacks.
#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/platform/application.h"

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
  // Starts decoding the sprite sheets, letter font and splash cover of the frame's resolution set.
  static void preloadLaunchArt(engine::Size frame);

  void initGLContextAttrs() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};
