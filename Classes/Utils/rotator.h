// Angle rules for turning a node towards a point; degrees, clockwise positive like node rotation.
#pragma once

#include "engine/base/geometry.h"

namespace engine {
class Node;
}

namespace rotator {

// Brings an angle within one turn of the range into [-180, 180).
float normalize(float degrees);
// The node's rotation, normalised.
float getCurrentAngle(const engine::Node* node);
// a - b, normalised.
float getAngleDifference(float a, float b);
// The clockwise angle of the vector from `from` to `to`, in degrees.
float getAngleOfTwoVectors(engine::Vec2 from, engine::Vec2 to);
// Turns node so that its positive x axis points at point.
void rotateNodeToPoint(engine::Node* node, engine::Vec2 point);

}  // namespace rotator
