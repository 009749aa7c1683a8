// Instant actions.
#include "engine/action/actions_instant.h"

#include "engine/scene/node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> fn) { return createObject<CallFunc>(std::move(fn)); }

// An empty function is accepted too; execute tests for it and then does nothing.
bool CallFunc::init(std::function<void()> fn) {
  fn_ = std::move(fn);
  return true;
}

// Copies the function with its captures, so state captured by value is separate in each clone.
CallFunc* CallFunc::clone() const { return create(fn_); }

void CallFunc::execute() {
  // A copy: the function may stop this action and so release what it captured.
  if (auto fn = fn_) fn();
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return createObject<RemoveSelf>(cleanup); }

bool RemoveSelf::init(bool cleanup) {
  cleanup_ = cleanup;
  return true;
}

RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }

void RemoveSelf::execute() {
  // Cleanup stops this action, which clears target_: read it first.
  if (Node* target = target_) target->removeFromParent(cleanup_);
}

Show* Show::create() { return createObject<Show>(); }
Show* Show::clone() const { return create(); }
// The reverse does not bring back the earlier state: a node that was already visible ends up
// hidden after Show and then its reverse.
ActionInstant* Show::reverse() const { return Hide::create(); }
void Show::execute() { target_->setVisible(true); }

Hide* Hide::create() { return createObject<Hide>(); }
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }
void Hide::execute() { target_->setVisible(false); }

Place* Place::create(Vec2 p) { return createObject<Place>(p); }

bool Place::init(Vec2 p) {
  position_ = p;
  return true;
}

// The old position is not kept, so Action's reverse stands and gives nullptr; a Sequence that
// holds a Place has no reverse either.
Place* Place::clone() const { return create(position_); }
void Place::execute() { target_->setPosition(position_); }

}  // namespace engine
