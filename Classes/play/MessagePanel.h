// A message of the game screen (the not-enough-coins one among them): a rounded panel that slides
// in from the top, stays two seconds and slides out again. It does not stop play.
#pragma once

#include <string>

#include "engine/scene/relayout.h"
#include "shell/RoundedView.h"

class MessagePanel : public RoundedView, public engine::Relayoutable {
 public:
  // The name the game screen finds its message by.
  static constexpr const char* kName = "notification";
  // Tag of the slide in, the stay and the slide out.
  static constexpr int kSlideTag = 5101;

  // A panel showing text, starting its slide over the top of a screen of the visible size.
  static MessagePanel* create(const std::string& text);
  // Builds the panel again for the new frame; the slide goes on where it was.
  void relayout() override;

 private:
  void build();
  void slide(float elapsed);

  std::string text_;
};
