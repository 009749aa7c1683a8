// Nodes that lay themselves out again when the frame changes size (a resized window, fullscreen,
// a rotated phone), and the walk over a scene graph that asks them to.
#pragma once

namespace engine {

class Node;

// A node that lays itself out again for the visible size now in the view. A relayout only lays
// out: nothing the node did once (a sound, particles, a timer, a step of a flow, a reward) happens
// again, and nothing is drawn from the shared random generator.
class Relayoutable {
 public:
  virtual ~Relayoutable() = default;
  // Lays this node out again; its children that have a relayout of their own are left to the walk.
  virtual void relayout() = 0;
};

// Calls relayout() on root and on every node under it that has one, each parent before its
// children. Children a relayout took away are skipped; those it put up are visited.
void relayoutTree(Node* root);

}  // namespace engine
