// Shared by the action tests: a fresh running scene per test, nodes on it, and fixed 1/60 s frames.
#pragma once

#include <gtest/gtest.h>

#include "engine/action/actions.h"
#include "engine/base/object.h"
#include "engine/core/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace engine::testing {

constexpr float kFrame = 1.f / 60;

class ActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::get().reset();
    scene_ = Scene::create();
    Engine::get().runWithScene(scene_);
  }
  void TearDown() override { Engine::get().reset(); }

  // A node on the running scene, at the origin, scale 1, no rotation, opaque white.
  Node* addNode() {
    Node* node = Node::create();
    scene_->addChild(node);
    return node;
  }
  // Runs n engine frames of dt seconds each.
  void frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) Engine::get().step(dt);
  }

  Scene* scene_ = nullptr;
};

}  // namespace engine::testing
