// Covering an area with an image, as the screens' backgrounds do, and keeping a node above a floor.
#include "layout_utils.h"

#include <algorithm>

#include "engine/nodes/sprite.h"

namespace layout_utils {
namespace {

float lowestPoint(const engine::Node* node) {
  float lowest = node->getWorldBoundingBox().minY();
  for (const engine::Node* child : node->getChildren())
    if (child->isVisible()) lowest = std::min(lowest, lowestPoint(child));
  return lowest;
}

}  // namespace

void keepAbove(engine::Node* node, float floor) {
  const float below = floor - lowestPoint(node);
  if (below > 0) node->setPositionY(node->getPositionY() + below);
}

engine::Sprite* addCover(engine::Node* parent, const std::string& file, engine::Size area) {
  engine::Sprite* image = engine::Sprite::create(file);
  const engine::Size size = image->getContentSize();
  if (size.width > 0 && size.height > 0) {
    // An image taller than the area (for its width) fills the width and overflows the height.
    const bool taller = size.height / size.width > area.height / area.width;
    image->setScale(taller ? area.width / size.width : area.height / size.height);
  }
  image->setPosition(area.width / 2, area.height / 2);
  parent->addChild(image);
  return image;
}

}  // namespace layout_utils
