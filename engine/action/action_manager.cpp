// Action bookkeeping. Removing during update only empties slots; they are swept afterwards, so
// iteration never sees a vector change under it.
#include "engine/action/action_manager.h"

#include <algorithm>

#include "engine/action/action.h"
#include "engine/scene/node.h"

namespace engine {

ActionManager::Element* ActionManager::find(const Node* target) const {
  auto it = byTarget_.find(target);
  return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  Element* e = find(target);
  if (!e) {
    e = new Element{target, {}, paused};
    order_.push_back(e);
    byTarget_[target] = e;
  }
  e->actions.emplace_back(action);
  action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
  if (!action || !action->getTarget()) return;
  Element* e = find(action->getTarget());
  if (!e) return;
  for (auto& a : e->actions) {
    if (a.get() == action) {
      RefPtr<Action> keep = a;
      a.reset();
      keep->stop();
      break;
    }
  }
  if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Element* e = find(target);
  if (!e) return;
  for (auto& a : e->actions) {
    if (!a) continue;
    RefPtr<Action> keep = a;
    a.reset();
    keep->stop();
  }
  if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  if (Action* a = getActionByTag(tag, target)) removeAction(a);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
  while (Action* a = getActionByTag(tag, target)) removeAction(a);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  Element* e = find(target);
  if (!e) return nullptr;
  for (auto& a : e->actions)
    if (a && a->getTag() == tag) return a.get();
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActions(const Node* target) const {
  Element* e = find(target);
  if (!e) return 0;
  return static_cast<size_t>(
      std::count_if(e->actions.begin(), e->actions.end(), [](auto& a) { return bool(a); }));
}

size_t ActionManager::getNumberOfRunningActions() const {
  size_t n = 0;
  for (Element* e : order_) n += getNumberOfRunningActions(e->target.get());
  return n;
}

void ActionManager::pauseTarget(Node* target) {
  if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Element* e = find(target)) e->paused = false;
}

void ActionManager::update(float dt) {
  updating_ = true;
  // Elements added during the loop wait for the next frame.
  size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    Element* e = order_[i];
    if (e->paused) continue;
    size_t n = e->actions.size();
    for (size_t j = 0; j < n; ++j) {
      RefPtr<Action> action = e->actions[j];
      if (!action) continue;
      action->step(dt);
      if (action->isDone() && e->actions[j] == action) {
        e->actions[j].reset();
        action->stop();
      }
    }
  }
  updating_ = false;
  compact();
}

void ActionManager::compact() {
  bool wasUpdating = std::exchange(updating_, true);
  // Targets whose last reference is ours are let go only after the bookkeeping is consistent:
  // their destructors may remove actions of other nodes.
  std::vector<RefPtr<Node>> dropped;
  for (Element*& e : order_) {
    std::erase_if(e->actions, [](auto& a) { return !a; });
    if (e->actions.empty()) {
      byTarget_.erase(e->target.get());
      dropped.push_back(std::move(e->target));
      delete std::exchange(e, nullptr);
    }
  }
  std::erase(order_, nullptr);
  updating_ = wasUpdating;
  dropped.clear();
}

}  // namespace engine
