// What the screens share when they lay themselves out again for a new frame: clearing the nodes a
// screen placed while keeping its overlays, and carrying an animation over to a node built anew so
// that it goes on where it was.
#pragma once

#include <initializer_list>
#include <optional>

namespace engine {
class Action;
class Node;
}  // namespace engine

namespace relayout_utils {

// Removes parent's children except those in keep and those that lay themselves out (the walk
// lays them out after parent).
void removeLaidOut(engine::Node* parent, std::initializer_list<const engine::Node*> keep = {});
// The seconds the action tagged `tag` on node has run (within its current round, for an action
// repeated for ever); none when node is nullptr or runs no such action (it may have ended).
std::optional<float> elapsedOf(const engine::Node* node, int tag);
// Runs action on node with tag, advanced at once by `elapsed` seconds: an animation of a node built
// anew picks up where the old node's was. Returns action.
engine::Action* runFrom(engine::Node* node, engine::Action* action, int tag, float elapsed);

}  // namespace relayout_utils
