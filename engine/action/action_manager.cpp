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
    e = new Element{target, {}, true, false};
    order_.push_back(e);
    byTarget_[target] = e;
    if (!paused) resumeTarget(target);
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

void ActionManager::stopAll(Element& e) {
  for (auto& a : e.actions) {
    if (!a) continue;
    RefPtr<Action> keep = a;
    a.reset();
    keep->stop();
  }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Element* e = find(target);
  if (!e) return;
  stopAll(*e);
  if (!updating_) compact();
}

void ActionManager::forgetTarget(Node* target) {
  Element* e = find(target);
  if (!e) return;
  // A destroyed target holds no reference of ours: only paused targets can die.
  byTarget_.erase(target);
  e->target = nullptr;
  e->retained = false;
  stopAll(*e);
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
  for (Element* e : order_)
    n += static_cast<size_t>(
        std::count_if(e->actions.begin(), e->actions.end(), [](auto& a) { return bool(a); }));
  return n;
}

bool ActionManager::hasActiveActions() const {
  for (const Element* e : order_)
    if (!e->paused && e->target &&
        std::any_of(e->actions.begin(), e->actions.end(), [](auto& a) { return bool(a); }))
      return true;
  return false;
}

void ActionManager::pauseTarget(Node* target) {
  Element* e = find(target);
  if (!e) return;
  e->paused = true;
  // Let go at the end of the frame, not here: the target may be in the middle of leaving its parent.
  if (std::exchange(e->retained, false)) target->autorelease();
}

void ActionManager::resumeTarget(Node* target) {
  Element* e = find(target);
  if (!e) return;
  e->paused = false;
  if (!std::exchange(e->retained, true)) target->retain();
}

void ActionManager::update(float dt) {
  updating_ = true;
  // Elements added during the loop wait for the next frame.
  size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    Element* e = order_[i];
    if (e->paused || !e->target) continue;
    RefPtr<Node> hold(e->target);  // its own action may drop the last other reference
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
  std::vector<Node*> dropped;
  for (Element*& e : order_) {
    std::erase_if(e->actions, [](auto& a) { return !a; });
    if (e->actions.empty() || !e->target) {
      if (e->target) byTarget_.erase(e->target);
      if (e->retained) dropped.push_back(e->target);
      delete std::exchange(e, nullptr);
    }
  }
  std::erase(order_, nullptr);
  updating_ = wasUpdating;
  for (Node* node : dropped) node->release();
}

}  // namespace engine
