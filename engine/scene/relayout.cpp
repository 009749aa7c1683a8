// The walk over a scene graph after a frame change.
#include "engine/scene/relayout.h"

#include <vector>

#include "engine/scene/node.h"

namespace engine {

void relayoutTree(Node* root) {
  if (!root) return;
  RefPtr<Node> keep(root);  // a relayout may take its own node away
  if (auto* node = dynamic_cast<Relayoutable*>(root)) node->relayout();
  // The children as the relayout left them; retained, as a child's relayout may remove a sibling.
  std::vector<RefPtr<Node>> children(root->getChildren().begin(), root->getChildren().end());
  for (const RefPtr<Node>& child : children)
    if (child->getParent() == root) relayoutTree(child.get());
}

}  // namespace engine
