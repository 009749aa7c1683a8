// Actions that change how a node looks over time: opacity and colour.
// Overrides (clone, update, ...) keep the contracts documented in action.h.
#pragma once

#include <cstdint>

#include "engine/action/action.h"
#include "engine/base/geometry.h"

namespace engine {

// Fades to an opacity (0 transparent, 255 opaque).
class FadeTo : public ActionInterval {
 public:
  // An action that changes its target's opacity to `opacity` in `duration` seconds.
  static FadeTo* create(float duration, uint8_t opacity);
  // The set-up create() runs; false when the arguments make no action.
  bool init(float duration, uint8_t opacity);
  FadeTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  uint8_t end_ = 255, start_ = 255;
};

// Fades to fully opaque.
class FadeIn : public FadeTo {
 public:
  // An action that fades its target in over `duration` seconds.
  static FadeIn* create(float duration);
  FadeIn* clone() const override;
  // Fades out.
  FadeTo* reverse() const override;
};

// Fades to fully transparent.
class FadeOut : public FadeTo {
 public:
  // An action that fades its target out over `duration` seconds.
  static FadeOut* create(float duration);
  FadeOut* clone() const override;
  // Fades in.
  FadeTo* reverse() const override;
};

// Tints to a colour.
class TintTo : public ActionInterval {
 public:
  // An action that changes its target's colour to `color` in `duration` seconds.
  static TintTo* create(float duration, Color3B color);
  static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
  // The set-up create() runs; false when the arguments make no action.
  bool init(float duration, Color3B color);
  TintTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Color3B end_, start_;
};

}  // namespace engine
