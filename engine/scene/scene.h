// The root of a running scene graph; it covers the visible area of the view.
#pragma once

#include "engine/scene/node.h"

namespace engine {

class Scene : public Node {
 public:
  static Scene* create() { return createObject<Scene>(); }
  // Sizes the scene to the view's visible size.
  bool init() override;
};

}  // namespace engine
