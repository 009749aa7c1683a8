// The rating prompt: five stars, the question and two buttons over a veil; "yes" opens the store
// page, "no" starts the reminder mode. Both close the prompt.
#pragma once

#include "shell/ZebBaseLayer.h"

class RateView : public ZebBaseLayer {
 public:
  // A prompt layer that swallows every touch; size it, then call initOptions.
  static RateView* create() { return engine::createObject<RateView>(); }
  using ZebBaseLayer::init;  // keeps init(color) callable beside init()
  bool init() override;
  // Builds the prompt in the content size; the configured reward is neither shown nor granted.
  void initOptions(int reward);

 private:
  engine::Node* makeItem(const char* textKey, engine::Color4B color, engine::Vec2 at, bool accept);
};
