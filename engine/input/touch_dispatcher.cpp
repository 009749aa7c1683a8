// Touch dispatch. The order is recomputed at each touch-began from a walk of the scene graph in
// drawing order, so it always matches what the player sees on top.
#include "engine/input/touch_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/input/draw_order.h"
#include "engine/scene/node.h"

namespace engine {

// Carries each touch from began to its end. A began offers the touch to enabled listeners front to
// back and records in active_ those that claim it; moved, ended and cancelled go only to these,
// without looking at the scene again. Callbacks may remove listeners or cancel touches, so
// dispatch loops over retained copies and checks attached_ before each call.
void TouchDispatcher::addListener(TouchListener* listener, Node* node) {
  if (!listener || !node || listener->attached_) return;
  listener->attached_ = true;
  listeners_.push_back({listener, node});
}

void TouchDispatcher::removeListener(TouchListener* listener) {
  if (!listener) return;
  listener->attached_ = false;
  std::erase_if(listeners_, [&](const Entry& e) { return e.listener.get() == listener; });
  // Drops its claims too, so a touch in flight sends it no later phase, not even cancelled.
  for (auto& [id, a] : active_) std::erase(a.claimed, listener);
}

void TouchDispatcher::removeListenersForNode(Node* node) {
  std::vector<TouchListener*> gone;
  for (const Entry& e : listeners_)
    if (e.node == node) gone.push_back(e.listener.get());
  for (TouchListener* l : gone) removeListener(l);
}

std::vector<TouchListener*> TouchDispatcher::orderedFor(Node* root) const {
  std::unordered_map<Node*, size_t> order = drawOrder(root);
  std::vector<std::pair<size_t, TouchListener*>> hits;
  for (size_t i = 0; i < listeners_.size(); ++i) {
    const Entry& e = listeners_[i];
    auto it = order.find(e.node);
    // Enabled is checked at began only: a listener disabled after claiming a touch still gets the
    // rest of it.
    if (it == order.end() || !e.node->isRunning() || !e.listener->isEnabled()) continue;
    hits.push_back({it->second, e.listener.get()});
  }
  // Front-most first; listeners of one node in the order they were added.
  std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.first > b.first; });
  std::vector<TouchListener*> out;
  out.reserve(hits.size());
  for (auto& h : hits) out.push_back(h.second);
  return out;
}

void TouchDispatcher::dispatch(TouchPhase phase, int id, Vec2 location, Node* root) {
  if (phase == TouchPhase::began) {
    active_.erase(id);
    Active& a = active_[id];
    a.touch = Touch(id, location);
    // Retained so that a listener removed by another's callback stays valid for this loop.
    std::vector<RefPtr<TouchListener>> candidates;
    for (TouchListener* l : orderedFor(root)) candidates.emplace_back(l);
    for (auto& l : candidates) {
      if (!l->attached_ || !l->onTouchBegan) continue;
      Touch* touch = &active_[id].touch;
      if (!l->onTouchBegan(touch)) continue;
      // The callback may have ended this touch, for example through cancelAll; the claim is then
      // not recorded.
      if (!active_.count(id)) return;
      active_[id].claimed.push_back(l);
      if (l->isSwallowTouches()) break;
    }
    // Without a claim the touch is forgotten, and its later phases return at the lookup below.
    if (active_.count(id) && active_[id].claimed.empty()) active_.erase(id);
    return;
  }
  auto it = active_.find(id);
  if (it == active_.end()) return;
  it->second.touch.moveTo(location);
  Touch touch = it->second.touch;
  std::vector<RefPtr<TouchListener>> claimed = it->second.claimed;
  // Erased before the handlers run, so a cancelAll from inside one does not deliver this touch
  // again.
  if (phase != TouchPhase::moved) active_.erase(it);
  for (auto& l : claimed) {
    if (!l->attached_) continue;
    auto& handler = phase == TouchPhase::moved   ? l->onTouchMoved
                    : phase == TouchPhase::ended ? l->onTouchEnded
                                                 : l->onTouchCancelled;
    if (handler) handler(&touch);
  }
}

void TouchDispatcher::cancelAll() {
  // Ids are copied because each dispatch erases from active_, and a handler may remove more, hence
  // the second lookup. A null root will do, as only began uses it.
  std::vector<int> ids;
  for (auto& [id, a] : active_) ids.push_back(id);
  for (int id : ids) {
    auto it = active_.find(id);
    if (it != active_.end()) dispatch(TouchPhase::cancelled, id, it->second.touch.getLocation(), nullptr);
  }
}

}  // namespace engine
