// The scene-graph node: a transform, a look (visibility, opacity, colour), children ordered by
// z-order, and the hooks for actions, scheduled callbacks and drawing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/object.h"
#include "engine/base/redraw.h"

namespace engine {

class Action;
class Renderer;
class Scene;

// What the harness dump shows of a node beyond its transform.
struct NodeInfo {
  std::optional<std::string> text, frame, font;
  std::optional<bool> enabled;
};

// The state a parent hands to its children while drawing.
struct DrawState {
  Affine transform;   // node space to world (design units)
  float opacity = 1;  // 0..1, already multiplied down the tree
  Color3B color;      // displayed colour, after cascading
  // Where a clipping ancestor lets drawing show, in world units (held by the clipping node while
  // it draws); a subtree wholly outside it is not drawn. nullptr: not clipped.
  const Rect* clip = nullptr;
};

class Node : public Object {
 public:
  static constexpr int kInvalidTag = -1;

  Node() = default;
  static Node* create() { return createObject<Node>(); }
  // Initialisation hook run by create(); subclasses build themselves here.
  virtual bool init() { return true; }
  ~Node() override;

  // Children. A child is retained by its parent; equal z-orders keep the order of addition.
  void addChild(Node* child);
  // The one way children join a node; containers that hold children elsewhere override it.
  virtual void addChild(Node* child, int z);
  void addChild(Node* child, int z, const std::string& name);
  // Detaches from the parent; with cleanup the node's actions and schedules stop too.
  void removeFromParent(bool cleanup = true);
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  // The first direct child with this name or tag, or nullptr.
  Node* getChildByName(const std::string& name) const;
  Node* getChildByTag(int tag) const;
  // The first node of the subtree (depth-first, this node excluded) with this name, or nullptr.
  Node* findByName(const std::string& name) const;
  template <typename T>
  T* getChildByName(const std::string& name) const {
    return dynamic_cast<T*>(getChildByName(name));
  }
  // Children in drawing order.
  const std::vector<Node*>& getChildren() const;
  size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }
  void setLocalZOrder(int z);
  int getLocalZOrder() const { return z_; }
  // Gives child z-order z and puts it in front of the children already at z; it stays on the scene
  // all along (no exit, no enter), as a panel brought back over views built anew must.
  void reorderChild(Node* child, int z);

  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }

  // Transform. The position is where the anchor point sits in the parent; rotation is in degrees,
  // clockwise; the anchor is a fraction of the content size.
  void setPosition(Vec2 p) { assignPlace(position_, p); }
  void setPosition(float x, float y) { assignPlace(position_, {x, y}); }
  void setPositionX(float x) { assignPlace(position_.x, x); }
  void setPositionY(float y) { assignPlace(position_.y, y); }
  Vec2 getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setAnchorPoint(Vec2 a) { assignPlace(anchor_, a); }
  Vec2 getAnchorPoint() const { return anchor_; }
  virtual void setContentSize(const Size& s);
  const Size& getContentSize() const { return size_; }
  void setScale(float s) { setScale(s, s); }
  void setScale(float sx, float sy) { assignPlace(scaleX_, sx), assignPlace(scaleY_, sy); }
  void setScaleX(float s) { assignPlace(scaleX_, s); }
  void setScaleY(float s) { assignPlace(scaleY_, s); }
  // The x scale (scale is meant for nodes scaled evenly).
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  void setRotation(float degrees) { assignPlace(rotation_, degrees); }
  float getRotation() const { return rotation_; }

  // Look. Opacity multiplies down the tree unless a node turns cascading off; colour cascades only
  // where a node turns it on.
  void setVisible(bool v) { assignPlace(visible_, v); }
  bool isVisible() const { return visible_; }
  virtual void setOpacity(uint8_t o) { assignLook(opacity_, o); }
  uint8_t getOpacity() const { return opacity_; }
  virtual void setColor(const Color3B& c) { assignLook(color_, c); }
  const Color3B& getColor() const { return color_; }
  void setCascadeOpacityEnabled(bool on) { assignLook(cascadeOpacity_, on); }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  void setCascadeColorEnabled(bool on) { assignLook(cascadeColor_, on); }
  bool isCascadeColorEnabled() const { return cascadeColor_; }

  // Transforms and boxes.
  Affine nodeToParentTransform() const;
  Affine nodeToWorldTransform() const;
  Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
  Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
  Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
  // The content rectangle in the parent's space.
  Rect getBoundingBox() const;
  // The content rectangle in world space.
  Rect getWorldBoundingBox() const;

  // Actions (retained while they run; paused while the node is off the running scene).
  Action* runAction(Action* action);
  void stopAllActions();
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // Scheduled callbacks, keyed so they can be cancelled; they run only while the node is running.
  void scheduleUpdate();
  void unscheduleUpdate();
  // Calls fn every `interval` seconds (every frame for 0), `repeat` extra times after the first
  // (-1 forever), first after `delay`.
  void schedule(std::function<void(float)> fn, float interval, const std::string& key);
  void schedule(std::function<void(float)> fn, float interval, int repeat, float delay,
                const std::string& key);
  void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();
  // Per-frame hook enabled by scheduleUpdate().
  virtual void update(float dt) { (void)dt; }

  // Life on the running scene.
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish() {}
  virtual void onExit();
  // Stops actions and schedules of this subtree.
  virtual void cleanup();
  bool isRunning() const { return running_; }
  Scene* getScene() const;

  // Drawing: visit draws children with negative z, this node, then the rest.
  virtual void visit(Renderer& renderer, const DrawState& parent);
  virtual void draw(Renderer& renderer, const DrawState& state) {
    (void)renderer;
    (void)state;
  }
  // The state this node draws with, given its parent's.
  DrawState childState(const DrawState& parent) const;
  // The rectangle, in this node's space, that holds all this node and its visible descendants
  // draw; kept until something in the subtree changes. Unbounded (isUnbounded) when some part of it
  // cannot say where it draws.
  const Rect& getSubtreeBounds() const;
  // True when nothing of this subtree, drawn with state self, can show inside the state's clip.
  bool isClippedAway(const DrawState& self) const;
  // parent with its clip narrowed to a world rectangle (a clipping node's shape), kept in area.
  static DrawState clippedTo(DrawState parent, const Rect& world, Rect& area);
  // The bounds of a node that may draw anywhere, and the test for them.
  static Rect unbounded();
  static bool isUnbounded(const Rect& r);

  // Harness support: class name (namespace-free) and extra facts for the dump.
  std::string getTypeName() const;
  virtual void describe(NodeInfo& info) const { (void)info; }

  // Order of addition among siblings; used to keep equal z-orders stable.
  uint64_t getArrivalOrder() const { return arrival_; }

 protected:
  // What this node itself draws, in its own space: its content rectangle unless a subclass draws
  // elsewhere.
  virtual Rect getOwnDrawBounds() const;
  // Tell the engine what changed: the look alone (colour, opacity, order), what the node itself
  // draws, or its place in the parent (transform, visibility). Each marks the picture; the last
  // two also drop the kept subtree bounds they affect.
  static void changedLook() { redraw::mark(); }
  void changedContent();
  void changedPlace();
  // Stores a value and reports the change when it differs.
  template <typename T>
  void assignLook(T& field, const std::type_identity_t<T>& value) {
    if (field == value) return;
    field = value;
    changedLook();
  }
  template <typename T>
  void assignPlace(T& field, const std::type_identity_t<T>& value) {
    if (field == value) return;
    field = value;
    changedPlace();
  }

 private:
  void sortChildren() const;
  void detachChild(Node* child, size_t index, bool cleanup);
  static void dropBounds(Node* from);
  bool isOwnDrawingClippedAway(const DrawState& self) const;

  Node* parent_ = nullptr;
  mutable std::vector<Node*> children_;
  mutable bool childrenDirty_ = false;
  int z_ = 0;
  uint64_t arrival_ = 0;
  int tag_ = kInvalidTag;
  std::string name_;

  Vec2 position_;
  Vec2 anchor_;
  Size size_;
  float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;

  bool visible_ = true;
  uint8_t opacity_ = 255;
  Color3B color_;
  bool cascadeOpacity_ = true;
  bool cascadeColor_ = false;
  bool running_ = false;
  mutable bool boundsKept_ = false;  // subtreeBounds_ is current
  mutable Rect subtreeBounds_;
};

}  // namespace engine
