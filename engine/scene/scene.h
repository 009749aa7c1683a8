// The root of a running scene graph; it covers the visible area of the view.
#pragma once

#include "engine/scene/node.h"
#include "engine/scene/relayout.h"

namespace engine {

class Scene : public Node, public Relayoutable {
 public:
  static Scene* create() { return createObject<Scene>(); }
  // Sizes the scene to the view's visible size.
  bool init() override;
  // Sizes the scene to the visible size again.
  void relayout() override;
};

}  // namespace engine
