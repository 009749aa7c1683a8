// Laying a screen out again without replaying it.
#include "Utils/relayout_utils.h"

#include <algorithm>
#include <vector>

#include "engine/action/actions.h"
#include "engine/scene/node.h"
#include "engine/scene/relayout.h"

namespace relayout_utils {

void removeLaidOut(engine::Node* parent, std::initializer_list<const engine::Node*> keep) {
  std::vector<engine::Node*> gone;
  for (engine::Node* child : parent->getChildren()) {
    if (dynamic_cast<engine::Relayoutable*>(child) ||
        std::find(keep.begin(), keep.end(), child) != keep.end())
      continue;
    gone.push_back(child);
  }
  for (engine::Node* child : gone) child->removeFromParent();
}

std::optional<float> elapsedOf(const engine::Node* node, int tag) {
  const engine::Action* action = node ? node->getActionByTag(tag) : nullptr;
  if (!action || action->isDone()) return std::nullopt;
  if (auto* forever = dynamic_cast<const engine::RepeatForever*>(action)) action = forever->getInnerAction();
  auto* interval = dynamic_cast<const engine::ActionInterval*>(action);
  return interval ? interval->getElapsed() : 0;
}

engine::Action* runFrom(engine::Node* node, engine::Action* action, int tag, float elapsed) {
  node->runAction(action);
  action->setTag(tag);
  if (elapsed > 0) action->step(elapsed);
  return action;
}

}  // namespace relayout_utils
