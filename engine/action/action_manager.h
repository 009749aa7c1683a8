// Runs every node's actions once per frame. A target in a running scene is retained while it has
// actions, so a node removed mid-action (even by its own action) stays alive until the frame is over;
// a target outside a running scene is not, so its actions never keep it alive.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/base/object.h"

namespace engine {

class Action;
class Node;

class ActionManager {
 public:
  // Starts action on target; a paused target's actions wait until it resumes.
  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeAllActionsFromTarget(Node* target);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsByTag(int tag, Node* target);
  Action* getActionByTag(int tag, const Node* target) const;
  size_t getNumberOfRunningActions(const Node* target) const;
  size_t getNumberOfRunningActions() const;
  // True while an action of a target that is not paused has time left to run.
  bool hasActiveActions() const;
  // Paused targets are held weakly; resumed ones strongly.
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  // Stops and forgets the actions of a target that is being destroyed.
  void forgetTarget(Node* target);
  // Steps every running action by dt, in the order targets first got an action.
  void update(float dt);

 private:
  struct Element {
    Node* target = nullptr;  // nullptr once the target is destroyed
    std::vector<RefPtr<Action>> actions;
    bool paused = false;
    bool retained = false;  // holds one reference to target while not paused
  };
  void stopAll(Element& e);
  Element* find(const Node* target) const;
  void compact();

  std::vector<Element*> order_;
  std::unordered_map<const Node*, Element*> byTarget_;
  bool updating_ = false;
};

}  // namespace engine
