// Laying a screen out again without replaying it.
#include "Utils/relayout_utils.h"

#include <algorithm>

#include "engine/action/actions.h"
#include "engine/scene/node.h"

namespace relayout_utils {

void OwnChildren::build(engine::Node* node, const std::function<void()>& build) {
  // A copy: build changes the list.
  const std::vector<engine::Node*> before(node->getChildren().begin(), node->getChildren().end());
  build();
  // Whatever was not there before build counts as added by it. The kept references let remove()
  // still ask a node for its parent after something else detached it. Building again without
  // remove() adds to the list.
  for (engine::Node* child : node->getChildren())
    if (std::find(before.begin(), before.end(), child) == before.end()) nodes_.emplace_back(child);
}

void OwnChildren::remove() {
  for (const engine::RefPtr<engine::Node>& child : nodes_)
    if (child->getParent()) child->removeFromParent();
  nodes_.clear();
}

std::optional<float> elapsedOf(const engine::Node* node, int tag) {
  const engine::Action* action = node ? node->getActionByTag(tag) : nullptr;
  if (!action || action->isDone()) return std::nullopt;
  // The repeating wrapper is not what is timed: its inner action holds the time within the current
  // round.
  if (auto* forever = dynamic_cast<const engine::RepeatForever*>(action)) action = forever->getInnerAction();
  auto* interval = dynamic_cast<const engine::ActionInterval*>(action);
  // A running action without a duration gives 0, unlike nullopt, which means nothing is running.
  return interval ? interval->getElapsed() : 0;
}

engine::Action* runFrom(engine::Node* node, engine::Action* action, int tag, float elapsed) {
  node->runAction(action);
  action->setTag(tag);
  if (elapsed > 0) action->step(elapsed);
  return action;
}

}  // namespace relayout_utils
