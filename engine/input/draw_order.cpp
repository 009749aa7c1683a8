// Drawing order: children below zero first, then the node, then the rest, as the renderer visits them.
#include "engine/input/draw_order.h"

#include "engine/scene/node.h"

namespace engine {
namespace {

void walk(Node* node, std::unordered_map<Node*, size_t>& order) {
  if (!node->isVisible()) return;
  const auto& kids = node->getChildren();
  size_t i = 0;
  for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) walk(kids[i], order);
  order.emplace(node, order.size());
  for (; i < kids.size(); ++i) walk(kids[i], order);
}

}  // namespace

std::unordered_map<Node*, size_t> drawOrder(Node* root) {
  std::unordered_map<Node*, size_t> order;
  if (root) walk(root, order);
  return order;
}

}  // namespace engine
