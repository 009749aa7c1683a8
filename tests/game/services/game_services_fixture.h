// Shared by the tests of the game's service classes: the stand-ins' environment plus the game's
// art and fonts, a key-value store, fresh Player, Localization and rating policy per test, the
// ads facade without callbacks, and helpers to find nodes and tap them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Utils/Localization.h"
#include "Utils/Player.h"
#include "engine/input/touch.h"
#include "engine/render/sprite_frame.h"
#include "services/IncentivizedReview.h"
#include "services/ThirdPartyManager.h"
#include "support/taps.h"
#include "tests/services/services_env.h"

namespace game_services_testing {

namespace fs = std::filesystem;

class GameServicesTest : public services_testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    borrowAssets({"1x", "fonts"});
    engine::Files::get().setSearchPaths({"res/1x/", "res/"});
    ASSERT_TRUE(openStore());
    if (!engine::SpriteFrameCache::get().getSpriteFrameByName("coin_bg.png")) {
      ASSERT_TRUE(engine::SpriteFrameCache::get().addSpriteFramesWithFile("new_assets.plist"));
    }
    Localization::resetForTests();
    Player::resetForTests();
    IncentivizedReview::resetForTests();
    clearCallbacks();
  }

  void TearDown() override {
    clearCallbacks();
    IncentivizedReview::resetForTests();
    ServicesTest::TearDown();  // closes the store too
  }

  static void clearCallbacks() {
    ThirdPartyManager::getInstance()->rewardCallback = nullptr;
    ThirdPartyManager::getInstance()->adAvailableCallback = nullptr;
  }

  static engine::Scene* scene() { return engine::Engine::get().getRunningScene(); }

  // The first node of the running scene with that name (depth-first), or nullptr.
  static engine::Node* find(const std::string& name) { return scene()->findByName(name); }

  // A touch that begins and ends at a world point, a frame after each phase.
  static void tapAt(engine::Vec2 p) { test_support::tapAt(p); }
  // A tap on the centre of a node's box.
  static void tap(engine::Node* node) { test_support::tapCentre(node); }
  // Runs frames covering `seconds`.
  void advance(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) frame();
  }
};

}  // namespace game_services_testing
