// The rating prompt: five stars, the question and two buttons over a veil; "yes" (or Return) opens
// the store page, "no" (or Escape) starts the reminder mode. Both close the prompt.
#pragma once

#include "Utils/relayout_utils.h"
#include "shell/ZebBaseLayer.h"

class RateView : public ZebBaseLayer {
 public:
  // A prompt layer that swallows every touch; size it, then call initOptions.
  static RateView* create() { return engine::createObject<RateView>(); }
  using ZebBaseLayer::init;  // keeps init(color) callable beside init()
  bool init() override;
  // Builds the prompt in the content size; the configured reward is neither shown nor granted.
  void initOptions(int reward);
  // Builds the prompt again over the new visible size.
  void relayout() override;
  // The player's answer, as the two buttons give it: the choice is passed on and the prompt closes.
  void choose(bool accept);

 private:
  void build();
  engine::Node* makeItem(const char* textKey, engine::Color4B color, engine::Vec2 at, bool accept);

  relayout_utils::OwnChildren own_;  // what build() put on the prompt
};
