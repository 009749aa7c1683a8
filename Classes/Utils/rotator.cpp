// Angle rules of the letter wheel's lines.
#include "Utils/rotator.h"

#include <cmath>

#include "engine/scene/node.h"

namespace rotator {

float normalize(float degrees) {
  if (degrees >= 180) return degrees - 360;
  if (degrees < -180) return degrees + 360;
  return degrees;
}

float getCurrentAngle(const engine::Node* node) { return normalize(node->getRotation()); }

float getAngleDifference(float a, float b) { return normalize(a - b); }

float getAngleOfTwoVectors(engine::Vec2 from, engine::Vec2 to) {
  // Node rotation turns clockwise, atan2 counter-clockwise: hence the negative degrees factor.
  return static_cast<float>(std::atan2(to.y - from.y, to.x - from.x) * -57.29578);
}

void rotateNodeToPoint(engine::Node* node, engine::Vec2 point) {
  float target = getAngleOfTwoVectors(node->getPosition(), point);
  float current = getCurrentAngle(node);
  node->setRotation(current + getAngleDifference(target, current));
}

}  // namespace rotator
