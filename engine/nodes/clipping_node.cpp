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
  if (stencil == stencil_.get()) return;
  if (stencil_ && isRunning()) stencil_->onExit();
  stencil_ = stencil;
  if (stencil_ && isRunning()) stencil_->onEnter();
  changedContent();
}

void ClippingNode::visit(Renderer& renderer, const DrawState& parent) {
  if (!isVisible()) return;
  if (!stencil_) return Node::visit(renderer, parent);
  DrawState self = childState(parent);
  if (isClippedAway(self)) return;
  self.opacity = 1;  // a faded panel still clips by its shape
  renderer.beginClipStencil();
  stencil_->visit(renderer, self);
  renderer.beginClipContent();
  // Children outside the stencil's rectangle cannot show: they are not drawn at all.
  const Rect& shape = stencil_->getSubtreeBounds();
  if (isUnbounded(shape)) {
    Node::visit(renderer, parent);
  } else {
    Affine toWorld = self.transform * stencil_->nodeToParentTransform();
    Rect area;
    Node::visit(renderer, clippedTo(parent, toWorld.applyRect(shape), area));
  }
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
