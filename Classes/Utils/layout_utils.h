// Sizing helpers the screens share: fitting a node to a length and covering an area with an image.
#pragma once

#include <string>

#include "engine/base/geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace layout_utils {

// The scale that makes a length of `have` measure `want`; 1 when have is zero (a missing image).
inline float fitScale(float want, float have) { return have > 0 ? want / have : 1.f; }

// Adds image `file` to parent, centred in `area` (from the parent's origin) and scaled to cover it.
engine::Sprite* addCover(engine::Node* parent, const std::string& file, engine::Size area);

}  // namespace layout_utils
