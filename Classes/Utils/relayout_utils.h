// What the screens share when they lay themselves out again for a new frame: the children a node
// built itself (taken away and built again, while what others put on it stays), and an animation
// carried over to a node built anew so that it goes on where it was.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/base/object.h"

namespace engine {
class Action;
class Node;
}  // namespace engine

namespace relayout_utils {

// The children a node put on itself while it built: an overlay, a panel or a watcher that another
// part added later is not among them, so a relayout takes away only what it builds again.
class OwnChildren {
 public:
  // Runs build, which adds children to node, and keeps those it added.
  void build(engine::Node* node, const std::function<void()>& build);
  // Takes the kept children away (those still on their parent) and forgets them.
  void remove();

 private:
  std::vector<engine::RefPtr<engine::Node>> nodes_;
};

// The seconds the action tagged `tag` on node has run (within its current round, for an action
// repeated for ever); none when node is nullptr or runs no such action (it may have ended).
std::optional<float> elapsedOf(const engine::Node* node, int tag);
// Runs action on node with tag, advanced at once by `elapsed` seconds: an animation of a node built
// anew picks up where the old node's was. Returns action.
engine::Action* runFrom(engine::Node* node, engine::Action* action, int tag, float elapsed);

}  // namespace relayout_utils
