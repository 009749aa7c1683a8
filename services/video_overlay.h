// The full-screen "video" the stand-in ad networks play: a moving picture, the ad's name, a
// countdown and a progress bar. It stays on top of whatever scene is running (scenes may change
// while it plays), swallows every touch and takes every key, as a phone's ad screen does, and lays
// itself out again when the frame changes.
#pragma once

#include <functional>
#include <string>

#include "engine/base/object.h"

namespace engine {
class Label;
class DrawNode;
class Node;
}  // namespace engine

namespace services {

class VideoOverlay {
 public:
  // The one video screen of the process (one ad plays at a time).
  static VideoOverlay& get();

  // Shows the video of ad `name` for `seconds` of game time; onEnd (may be empty) runs on the main
  // thread when it has played to the end. False, and nothing shown, while another video plays.
  bool start(const std::string& name, float seconds, std::function<void()> onEnd);
  // Takes the video off the screen at once; onEnd does not run.
  void stop();
  // True from start() until the end of the video or stop().
  bool isShowing() const { return showing_; }
  // The name of the ad on screen ("" when none).
  const std::string& adName() const { return name_; }
  // Whole seconds left, as the countdown shows them.
  int secondsLeft() const;
  // Builds the video screen again over the visible size now in the view; the video goes on where
  // it was. The screen's node calls it when a frame change reaches it.
  void relayout();

 private:
  VideoOverlay() = default;
  void build();
  void addContent();
  void redraw();
  void tick(float dt);
  void keepOnTop();
  void drawPicture();
  void drawProgress();

  engine::RefPtr<engine::Node> root_, ticker_;
  engine::DrawNode* picture_ = nullptr;
  engine::DrawNode* progress_ = nullptr;
  engine::Label* countdown_ = nullptr;
  engine::Label* caption_ = nullptr;
  std::string name_;
  std::function<void()> onEnd_;
  float length_ = 0, elapsed_ = 0;
  bool showing_ = false;
};

}  // namespace services
