// Clipping through the renderer's nested stencil levels: mark, draw the children, unmark.
#include "engine/nodes/clipping_node.h"

#include "engine/render/renderer.h"

namespace engine {

ClippingNode* ClippingNode::create(Node* stencil) {
  auto* node = create();
  node->setStencil(stencil);
  return node;
}

void ClippingNode::setStencil(Node* stencil) {
  if (stencil_ && isRunning()) stencil_->onExit();
  stencil_ = stencil;
  if (stencil_ && isRunning()) stencil_->onEnter();
}

void ClippingNode::visit(Renderer& renderer, const DrawState& parent) {
  if (!isVisible()) return;
  if (!stencil_) return Node::visit(renderer, parent);
  DrawState self = childState(parent);
  self.opacity = 1;  // a faded panel still clips by its shape
  renderer.beginClipStencil();
  stencil_->visit(renderer, self);
  renderer.beginClipContent();
  Node::visit(renderer, parent);
  renderer.beginClipErase();
  stencil_->visit(renderer, self);
  renderer.endClip();
}

void ClippingNode::onEnter() {
  Node::onEnter();
  if (stencil_) stencil_->onEnter();
}

void ClippingNode::onExit() {
  if (stencil_) stencil_->onExit();
  Node::onExit();
}

}  // namespace engine
