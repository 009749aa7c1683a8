// The shared part of the easing wrappers.
#include "engine/action/actions_ease.h"

namespace engine {

bool ActionEase::init(ActionInterval* inner) {
  if (!inner) return false;
  inner_ = inner;
  // The wrapper keeps the time itself: the inner action is never stepped, it only gets update with
  // the eased fraction.
  return initWithDuration(inner->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void ActionEase::stop() {
  inner_->stop();
  ActionInterval::stop();
}

ActionInterval* ActionEase::cloneInner() const { return dynamic_cast<ActionInterval*>(inner_->clone()); }
// A null reverse passes through the cast and makes init return false.
ActionInterval* ActionEase::reverseInner() const { return dynamic_cast<ActionInterval*>(inner_->reverse()); }

}  // namespace engine
