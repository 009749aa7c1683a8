// Easing wrappers: an interval action whose fraction of time is bent by an easing curve. The
// wrapper keeps nothing but the inner action; the curve is part of its type.
// Overrides (clone, update, ...) keep the contracts documented in action.h.
#pragma once

#include <cstddef>

#include "engine/action/action.h"
#include "engine/action/easing.h"

namespace engine {

// What every easing wrapper shares: it starts, stops and lasts as its inner action.
class ActionEase : public ActionInterval {
 public:
  // The set-up create() runs; false when the arguments make no action.
  bool init(ActionInterval* inner);
  void startWithTarget(Node* target) override;
  void stop() override;
  // The action being eased or repeated.
  ActionInterval* getInnerAction() const { return inner_.get(); }

 protected:
  // A fresh copy of the inner action, or its reverse (nullptr when it has none).
  ActionInterval* cloneInner() const;
  ActionInterval* reverseInner() const;

  RefPtr<ActionInterval> inner_;
};

using EaseCurve = float (*)(float);

// The inner action driven through Curve; its reverse is the reversed inner driven through Mirror.
template <EaseCurve Curve, EaseCurve Mirror>
class Ease final : public ActionEase {
 public:
  // The inner action eased; nullptr without one.
  static Ease* create(ActionInterval* inner) { return createObject<Ease>(inner); }
  Ease* clone() const override { return create(cloneInner()); }
  // The reversed inner action with the mirrored curve; nullptr if the inner has no reverse.
  Ease<Mirror, Curve>* reverse() const override { return Ease<Mirror, Curve>::create(reverseInner()); }
  void update(float t) override { inner_->update(Curve(t)); }
};

using EaseSineIn = Ease<easeSineIn, easeSineOut>;
using EaseSineOut = Ease<easeSineOut, easeSineIn>;
using EaseSineInOut = Ease<easeSineInOut, easeSineInOut>;
using EaseQuadIn = Ease<easeQuadIn, easeQuadOut>;
using EaseQuadOut = Ease<easeQuadOut, easeQuadIn>;
using EaseQuadInOut = Ease<easeQuadInOut, easeQuadInOut>;
using EaseExponentialIn = Ease<easeExponentialIn, easeExponentialOut>;
using EaseExponentialOut = Ease<easeExponentialOut, easeExponentialIn>;
using EaseBackIn = Ease<easeBackIn, easeBackOut>;
using EaseBackOut = Ease<easeBackOut, easeBackIn>;
using EaseBounceIn = Ease<easeBounceIn, easeBounceOut>;
using EaseBounceOut = Ease<easeBounceOut, easeBounceIn>;
using EaseBounceInOut = Ease<easeBounceInOut, easeBounceInOut>;
using EaseElasticIn = Ease<easeElasticIn, easeElasticOut>;
using EaseElasticOut = Ease<easeElasticOut, easeElasticIn>;

}  // namespace engine
