// Fades and tints: channels are blended in floats and rounded, and clamped because easing may
// overshoot the ends.
#include "engine/action/actions_look.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace engine {
namespace {

uint8_t blend(uint8_t from, uint8_t to, float t) {
  float v = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
  return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createObject<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity) {
  end_ = opacity;
  return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const { return create(getDuration(), end_); }

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getOpacity();
}

void FadeTo::update(float t) { target_->setOpacity(blend(start_, end_, t)); }

// Only the end is fixed: the fade begins at the node's current opacity, so a node that is already
// opaque shows no change.
FadeIn* FadeIn::create(float duration) { return createObject<FadeIn>(duration, uint8_t{255}); }
FadeIn* FadeIn::clone() const { return create(getDuration()); }
// Goes to 0, not back to the opacity the node had before it faded in.
FadeTo* FadeIn::reverse() const { return FadeOut::create(getDuration()); }

FadeOut* FadeOut::create(float duration) { return createObject<FadeOut>(duration, uint8_t{0}); }
FadeOut* FadeOut::clone() const { return create(getDuration()); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(getDuration()); }

TintTo* TintTo::create(float duration, Color3B color) { return createObject<TintTo>(duration, color); }
TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
  return create(duration, {r, g, b});
}

bool TintTo::init(float duration, Color3B color) {
  end_ = color;
  return initWithDuration(duration);
}

TintTo* TintTo::clone() const { return create(getDuration(), end_); }

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getColor();
}

void TintTo::update(float t) {
  target_->setColor({blend(start_.r, end_.r, t), blend(start_.g, end_.g, t), blend(start_.b, end_.b, t)});
}

}  // namespace engine
