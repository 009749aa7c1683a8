// The splash screen: the game's name in popping letter tiles and a jumping logo; 2.5 s later it
// moves on to the game, or first to the language pane while no language has been chosen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Utils/relayout_utils.h"
#include "shell/ZebBaseLayer.h"

namespace engine {
class Scene;
}
class Letter;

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
  // Lays the title and the logo out again for the new frame, with the same wobble, and their
  // animations where they were; the move on keeps its time and the language pane lays itself out.
  void relayout() override;
  // Replaces the running scene with a new game screen.
  void goToGame();

  // Tag of the title tiles' pop and of the logo's jump.
  static constexpr int kPopTag = 6101;

 private:
  // One title tile as drawn once: places as shares of the layout rectangle, the pressed look, the
  // z-order and the pop's three random sizes.
  struct Tile {
    char32_t letter;
    float side, x, y;  // shares of the layout width (side, x) and height (y)
    bool selected;
    int z;
    float u[3];
    bool odd;  // odd place in the whole title: it swells where even ones shrink
  };
  void addTile(const Tile& tile, std::optional<float> popped);
  void addLogo(std::optional<float> jumped);
  void moveOn();

  std::vector<Tile> tiles_;
  std::vector<Letter*> letters_;     // the tiles on screen, in title order; children of the screen
  relayout_utils::OwnChildren own_;  // background, title and logo: the language pane is not its
};
