// Shared by the fixtures that tap the screens: a touch that begins and ends at one point, with a
// fixed 1/60 s frame after each phase unless a test wants the phases in one frame.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/harness/finger.h"
#include "engine/scene/node.h"

namespace test_support {

// A tap at a world point (design units).
inline void tapAt(engine::Vec2 p, bool frames = true) {
  engine::harness::Finger([frames] {
    if (frames) engine::Engine::get().step(1.f / 60);
  }).tap(p);
}

// A tap on the centre of a node's box.
inline void tapCentre(engine::Node* node, bool frames = true) {
  ASSERT_NE(node, nullptr);
  engine::Rect box = node->getWorldBoundingBox();
  tapAt({box.midX(), box.midY()}, frames);
}

}  // namespace test_support
