// Node: tree bookkeeping, transforms and the glue to the scheduler and action manager.
#include "engine/scene/node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <typeinfo>

#include "engine/action/action.h"
#include "engine/action/action_manager.h"
#include "engine/core/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace engine {
namespace {

// Keeps the tree of nodes, in which parents retain their children, and turns it into drawing
// calls. changedContent and changedPlace mark the picture for redraw and drop kept subtree bounds
// up the parent chain; sorting and bounds are worked out again when next asked for. visit passes a
// DrawState down the tree and skips a subtree whose bounds miss the clip. Timers and actions go to
// the engine's scheduler and action manager, which onEnter resumes and onExit pauses. This counter
// is shared by every node and only grows, so no two siblings tie.
uint64_t nextArrival = 0;

}  // namespace

Node::~Node() {
  Engine& e = Engine::get();
  // The scheduler keeps raw pointers to nodes, so a node must leave it before its memory goes.
  e.getScheduler().unscheduleAll(this);
  e.getActionManager().forgetTarget(this);
  e.getTouchDispatcher().removeListenersForNode(this);
  e.getKeyDispatcher().removeListenersForNode(this);
  for (Node* child : children_) {
    // A child that something else retains outlives this node, so its parent pointer is cleared
    // before the release.
    child->parent_ = nullptr;
    child->release();
  }
}

void Node::addChild(Node* child) { addChild(child, child ? child->z_ : 0); }

void Node::addChild(Node* child, int z) {
  if (!child || child == this) return;
  // A node under its own child would make the graph a loop that drawing and cleanup never leave.
  assert([&] {
    for (const Node* up = parent_; up; up = up->parent_)
      if (up == child) return false;
    return true;
  }());
  if (child->parent_) child->removeFromParent(false);
  assert(!child->parent_);
  child->retain();
  child->parent_ = this;
  child->z_ = z;
  child->arrival_ = ++nextArrival;
  children_.push_back(child);
  childrenDirty_ = true;
  changedContent();
  // Entered last, once parent, order and list are set, because the child's onEnter may look at
  // them.
  if (running_) child->onEnter();
}

void Node::addChild(Node* child, int z, const std::string& name) {
  if (child) child->name_ = name;
  addChild(child, z);
}

// Exit and cleanup run while the child still has its parent, so overrides can reach it. The
// release comes last, since it may destroy the child.
void Node::detachChild(Node* child, size_t index, bool cleanup) {
  assert(index < children_.size() && children_[index] == child && child->parent_ == this);
  if (child->running_) child->onExit();
  if (cleanup) child->cleanup();
  child->parent_ = nullptr;
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
  changedContent();
  child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) detachChild(child, static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeFromParent(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

// Taken from the back, so that erasing one child shifts no other.
void Node::removeAllChildren(bool cleanup) {
  while (!children_.empty()) detachChild(children_.back(), children_.size() - 1, cleanup);
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* child : getChildren())
    if (child->name_ == name) return child;
  return nullptr;
}

Node* Node::getChildByTag(int tag) const {
  for (Node* child : getChildren())
    if (child->tag_ == tag) return child;
  return nullptr;
}

// A child's whole subtree is searched before its next sibling, so a deep match in an earlier child
// wins over a direct match in a later one.
Node* Node::findByName(const std::string& name) const {
  for (Node* child : getChildren()) {
    if (child->name_ == name) return child;
    if (Node* found = child->findByName(name)) return found;
  }
  return nullptr;
}

void Node::sortChildren() const {
  if (!childrenDirty_) return;
  // Siblings have different arrival numbers, so the order is total and std::sort need not be
  // stable: z 0 (arrival 5), z -1 (arrival 9), z 0 (arrival 2) ends as arrivals 9, 2, 5.
  std::sort(children_.begin(), children_.end(),
            [](Node* a, Node* b) { return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_; });
  childrenDirty_ = false;
}

// The reference is to the live list; code that may add or remove children while walking it copies
// it first, as onEnter does.
const std::vector<Node*>& Node::getChildren() const {
  sortChildren();
  return children_;
}

void Node::reorderChild(Node* child, int z) {
  if (!child || child->parent_ != this) return;
  child->z_ = z;
  child->arrival_ = ++nextArrival;
  childrenDirty_ = true;
}

// The arrival number is left alone, so among equal z-orders the node takes its place by order of
// addition. Kept bounds stay too, as a union does not depend on order.
void Node::setLocalZOrder(int z) {
  if (z_ == z) return;
  z_ = z;
  if (parent_) parent_->childrenDirty_ = true;
  changedLook();
}

void Node::setContentSize(const Size& s) {
  if (size_ == s) return;
  size_ = s;
  changedContent();  // drops the parent's bounds too: the anchor, a share of the size, moved
}

void Node::changedContent() {
  redraw::mark();
  dropBounds(this);
}

// A node's own bounds are in its own space and survive a move, so only those from the parent
// upward are dropped.
void Node::changedPlace() {
  redraw::mark();
  dropBounds(parent_);
}

// A node whose bounds are not kept has no ancestor that keeps them, so the walk stops there.
void Node::dropBounds(Node* from) {
  // A hidden child, or one passed over after an unbounded sibling, can lack bounds under an
  // ancestor that keeps them. Stopping is still right there, because a change inside such a child
  // cannot alter the ancestor's result.
  for (Node* n = from; n && n->boundsKept_; n = n->parent_) n->boundsKept_ = false;
}

// The infinite width is only a marker. Test it with isUnbounded before any transform, where
// infinity times a zero entry would give NaN.
Rect Node::unbounded() { return {0, 0, std::numeric_limits<float>::infinity(), 0}; }

bool Node::isUnbounded(const Rect& r) { return std::isinf(r.size.width); }

Rect Node::getOwnDrawBounds() const { return {0, 0, size_.width, size_.height}; }

// The union starts from the node's own rectangle, even an empty one: a zero-sized group with a
// child spanning x 10 to 30 gets x 0 to 30. That is larger than needed but still encloses what is
// drawn.
const Rect& Node::getSubtreeBounds() const {
  if (boundsKept_) return subtreeBounds_;
  Rect r = getOwnDrawBounds();
  for (Node* child : children_) {
    if (isUnbounded(r)) break;
    // Showing a hidden child again goes through changedPlace, which drops this result.
    if (!child->visible_) continue;
    const Rect& inner = child->getSubtreeBounds();
    if (isUnbounded(inner)) {
      r = inner;
      break;
    }
    Rect b = child->nodeToParentTransform().applyRect(inner);
    float x0 = std::min(r.minX(), b.minX()), y0 = std::min(r.minY(), b.minY());
    r = {x0, y0, std::max(r.maxX(), b.maxX()) - x0, std::max(r.maxY(), b.maxY()) - y0};
  }
  subtreeBounds_ = r;
  boundsKept_ = true;
  return subtreeBounds_;
}

// The returned state points at area, so the caller must keep area alive while the state is in use.
// World {0, 0, 100, 50} grows to {-1, -1, 102, 52}, and under an outer clip {50, 0, 100, 100} it
// becomes {50, 0, 51, 51}. Clips that do not meet give a zero width or height, not a negative one.
DrawState Node::clippedTo(DrawState parent, const Rect& world, Rect& area) {
  // A unit of margin: what the rasteriser rounds onto the clip's edge is never culled.
  Rect r{world.minX() - 1, world.minY() - 1, world.size.width + 2, world.size.height + 2};
  if (const Rect* outer = parent.clip) {
    float x0 = std::max(r.minX(), outer->minX()), y0 = std::max(r.minY(), outer->minY());
    float x1 = std::min(r.maxX(), outer->maxX()), y1 = std::min(r.maxY(), outer->maxY());
    r = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
  area = r;
  parent.clip = &area;
  return parent;
}

bool Node::isClippedAway(const DrawState& self) const {
  if (!self.clip) return false;
  // Asked for only under a clip, so drawing an unclipped tree does not compute bounds.
  const Rect& local = getSubtreeBounds();
  return !isUnbounded(local) && !self.transform.applyRect(local).intersectsRect(*self.clip);
}

Affine Node::nodeToParentTransform() const {
  float rad = rotation_ * std::numbers::pi_v<float> / 180.f;
  float cs = std::cos(rad), sn = std::sin(rad);
  // Clockwise rotation in a y-up space.
  Affine t{cs * scaleX_, -sn * scaleX_, sn * scaleY_, cs * scaleY_, 0, 0};
  Vec2 anchorPoints{anchor_.x * size_.width, anchor_.y * size_.height};
  // Taken while the translation is still zero, then subtracted so that the anchor lands on the
  // position. With size 100 x 40, anchor (0.5, 0.5), position (200, 100) and no rotation or
  // scaling, the anchor is (50, 20) and the translation (150, 80).
  Vec2 moved = t.apply(anchorPoints);
  t.tx = position_.x - moved.x;
  t.ty = position_.y - moved.y;
  return t;
}

Affine Node::nodeToWorldTransform() const {
  Affine t = nodeToParentTransform();
  // Each parent goes on the left, so a point passes through the node's own transform first and the
  // root's last.
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
  return t;
}

Rect Node::getBoundingBox() const {
  return nodeToParentTransform().applyRect({0, 0, size_.width, size_.height});
}

Rect Node::getWorldBoundingBox() const {
  return nodeToWorldTransform().applyRect({0, 0, size_.width, size_.height});
}

// Off the running scene the action is added paused, and onEnter resumes it. Null is handed back
// without being added.
Action* Node::runAction(Action* action) {
  if (action) Engine::get().getActionManager().addAction(action, this, !running_);
  return action;
}

void Node::stopAllActions() { Engine::get().getActionManager().removeAllActionsFromTarget(this); }
void Node::stopActionByTag(int tag) { Engine::get().getActionManager().removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { Engine::get().getActionManager().removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const {
  return Engine::get().getActionManager().getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
  return Engine::get().getActionManager().getNumberOfRunningActions(this);
}

void Node::scheduleUpdate() { Engine::get().getScheduler().scheduleUpdate(this, !running_); }
void Node::unscheduleUpdate() { Engine::get().getScheduler().unscheduleUpdate(this); }

// Repeats forever with no delay, which for a positive interval puts the first call one full
// interval away.
void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
  schedule(std::move(fn), interval, -1, 0, key);
}

void Node::schedule(std::function<void(float)> fn, float interval, int repeat, float delay,
                    const std::string& key) {
  Engine::get().getScheduler().schedule(this, key, std::move(fn), interval, repeat, delay, !running_);
}

// Repeat 0 leaves no call after the first; a delay of 0 makes that call due at the next update.
void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
  schedule(std::move(fn), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { Engine::get().getScheduler().unschedule(this, key); }
bool Node::isScheduled(const std::string& key) const {
  return Engine::get().getScheduler().isScheduled(this, key);
}
void Node::unscheduleAllCallbacks() { Engine::get().getScheduler().unscheduleAll(this); }

void Node::onEnter() {
  // Set before the children are walked, so a child added by an onEnter on the way is entered by
  // addChild. The test in the loop then skips children that have left or are running already.
  running_ = true;
  Engine::get().getScheduler().resumeTarget(this);
  Engine::get().getActionManager().resumeTarget(this);
  // A child's onEnter may change the child list: walk a retained snapshot.
  std::vector<RefPtr<Node>> kids(getChildren().begin(), getChildren().end());
  for (auto& child : kids)
    if (child->parent_ == this && !child->running_) child->onEnter();
}

// Children exit before their parent, so they still see it running.
void Node::onExit() {
  std::vector<RefPtr<Node>> kids(getChildren().begin(), getChildren().end());
  for (auto& child : kids)
    if (child->running_) child->onExit();
  running_ = false;
  Engine::get().getScheduler().pauseTarget(this);
  Engine::get().getActionManager().pauseTarget(this);
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  for (Node* child : getChildren()) child->cleanup();
}

// Gives nullptr when the topmost node is not a Scene, as in a detached subtree.
Scene* Node::getScene() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

DrawState Node::childState(const DrawState& parent) const {
  // The product is taken in int, so 255 * 255 does not overflow. A 255 leaves the other channel as
  // it is, and 128 with 128 gives 16384 / 255 = 64.
  auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); };
  return {parent.transform * nodeToParentTransform(),
          parent.opacity * (opacity_ / 255.f),
          {mul(color_.r, parent.color.r), mul(color_.g, parent.color.g), mul(color_.b, parent.color.b)},
          parent.clip};
}

void Node::visit(Renderer& renderer, const DrawState& parent) {
  if (!visible_) return;
  DrawState self = childState(parent);
  if (isClippedAway(self)) return;
  // What children inherit: opacity and colour only where this node cascades them.
  DrawState inherited = self;
  // self already holds the product, so the parent's value is handed on instead: under a parent at
  // 0.5, a node with opacity 51 draws at 0.1 while its children start from 0.5.
  if (!cascadeOpacity_) inherited.opacity = parent.opacity;
  // Without cascading, children start from the default colour, not from the parent's as with
  // opacity.
  inherited.color = cascadeColor_ ? self.color : Color3B{};
  const auto& kids = getChildren();
  size_t i = 0;
  // The list is sorted, so this stops at the first z of 0 or more: z-orders -1, 0, 3 draw as -1,
  // this node, 0, 3.
  for (; i < kids.size() && kids[i]->z_ < 0; ++i) kids[i]->visit(renderer, inherited);
  // Without children the subtree test above already decided for the node's own drawing.
  if (kids.empty() || !isOwnDrawingClippedAway(self)) draw(renderer, self);
  for (; i < kids.size(); ++i) kids[i]->visit(renderer, inherited);
}

// Children can reach into the clip while the node's own rectangle lies outside it; this spares the
// node's draw call alone.
bool Node::isOwnDrawingClippedAway(const DrawState& self) const {
  if (!self.clip) return false;
  Rect own = getOwnDrawBounds();
  return !isUnbounded(own) && !self.transform.applyRect(own).intersectsRect(*self.clip);
}

std::string Node::getTypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // __cxa_demangle allocates with malloc, so the result goes back through std::free. If it fails,
  // the mangled name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Searching back from position 0 can match only at the start, so engine::Scene becomes Scene.
  if (name.rfind("engine::", 0) == 0) name.erase(0, 8);
  return name;
}

}  // namespace engine
