// The order in which the running scene draws its nodes, used to offer input to the front-most first.
#pragma once

#include <cstddef>
#include <unordered_map>

namespace engine {

class Node;

// Each visible node under root with its drawing position (0 first); hidden subtrees are left out.
std::unordered_map<Node*, size_t> drawOrder(Node* root);

}  // namespace engine
