// The splash screen: the game's name in popping letter tiles and a jumping logo; 2.5 s later it
// moves on to the game, or first to the language pane while no language has been chosen.
#pragma once

#include "shell/ZebBaseLayer.h"

namespace engine {
class Scene;
}

class SplashScene : public ZebBaseLayer {
 public:
  // Seconds the splash stays before it moves on.
  static constexpr float kDelay = 2.5f;
  // Seconds the splash screens made from now on stay (kDelay unless changed); 0 moves on at the
  // first frame, for runs that are not about the splash.
  static void setDelay(float seconds);

  // A new scene holding a new splash screen.
  static engine::Scene* createScene();
  // Constructs and builds the screen; nullptr when the base layer cannot initialise.
  static SplashScene* create();
  // Background, title, logo and the delayed move on.
  using ZebBaseLayer::init;  // keeps init(color) callable beside init()
  bool init() override;
  // Builds the animated title and the logo.
  void write();
  // Replaces the running scene with a new game screen.
  void goToGame();

 private:
  void addLogo();
  void moveOn();
};
