// Delivers touches to listeners in scene-graph order: the node drawn last (front-most) first.
#pragma once

#include <map>
#include <vector>

#include "engine/base/object.h"
#include "engine/input/touch.h"

namespace engine {

class Node;

class TouchDispatcher {
 public:
  // Registers listener for node; it hears touches while the node is on the running scene.
  void addListener(TouchListener* listener, Node* node);
  void removeListener(TouchListener* listener);
  void removeListenersForNode(Node* node);
  size_t getListenerCount() const { return listeners_.size(); }
  // Delivers one phase of touch id at location (world design units) to the running scene.
  void dispatch(TouchPhase phase, int id, Vec2 location, Node* root);
  // Cancels every touch in flight (the scene is going away).
  void cancelAll();

 private:
  struct Entry {
    RefPtr<TouchListener> listener;
    Node* node;
  };
  struct Active {
    Touch touch;
    std::vector<RefPtr<TouchListener>> claimed;
  };
  std::vector<TouchListener*> orderedFor(Node* root) const;

  std::vector<Entry> listeners_;
  std::map<int, Active> active_;
};

}  // namespace engine
