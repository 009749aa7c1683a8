// Shared by the play-component tests: a headless view with the game's 2x art and fonts, a fresh
// running scene per test, fixed 1/60 s frames and touches in design units.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "Utils/Localization.h"
#include "engine/core/engine.h"
#include "engine/input/touch.h"
#include "engine/platform/files.h"
#include "engine/platform/key_value_store.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/scene.h"
#include "tests/engine/render/headless_gl.h"

namespace play_testing {

constexpr float kFrame = 1.f / 60;

class PlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_gl::ensureView());
    engine::Files::get().setSearchPaths({"res/2x/", "res/"});
    static const bool loaded = engine::SpriteFrameCache::get().addSpriteFramesWithFile("new_assets.plist");
    ASSERT_TRUE(loaded);
    engine::Engine::get().reset();
    scene = engine::Scene::create();
    engine::Engine::get().runWithScene(scene);
    engine::Engine::get().step(kFrame);
  }
  void TearDown() override {
    engine::Engine::get().reset();
    engine::KeyValueStore::get().remove(Localization::getInstance()->localize("CURRENT_LEVEL_TAG"));
  }

  // Advances the game by whole frames covering seconds.
  static void run(float seconds) {
    for (long i = std::lround(seconds / kFrame); i > 0; --i) engine::Engine::get().step(kFrame);
  }
  static void touch(engine::TouchPhase phase, engine::Vec2 p) { engine::Engine::get().touch(phase, 1, p); }
  // Stores the levels-started counter that the tutorial reads.
  static void setLevel(int level) {
    engine::KeyValueStore::get().setInt(Localization::getInstance()->localize("CURRENT_LEVEL_TAG"), level);
  }

  engine::Scene* scene = nullptr;
};

// Equal within a thousandth of a unit.
inline void expectNear(engine::Vec2 actual, engine::Vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace play_testing
