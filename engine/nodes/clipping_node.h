// Shows its children only where its stencil node draws. The stencil's geometry decides: every
// triangle it queues marks the clip area, whatever its alpha. Clipping nodes nest.
#pragma once

#include "engine/scene/node.h"

namespace engine {

class ClippingNode : public Node {
 public:
  // A clipping node without a stencil (it clips nothing until one is set).
  static ClippingNode* create() { return createObject<ClippingNode>(); }
  static ClippingNode* create(Node* stencil);
  bool init() override { return true; }

  // The stencil is drawn in this node's space; it is retained but is not a child.
  void setStencil(Node* stencil);
  Node* getStencil() const { return stencil_.get(); }

  void visit(Renderer& renderer, const DrawState& parent) override;
  void onEnter() override;
  void onExit() override;

 private:
  RefPtr<Node> stencil_;
};

}  // namespace engine
