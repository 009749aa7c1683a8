// Shared by the tests of the screens around play: the game screen's environment (headless view,
// temporary assets with their own levels and word lists, fresh store and singletons) plus the
// settings sprite sheet, a rating policy that never asks unless a test wants it, and taps.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/input/touch.h"
#include "engine/render/sprite_frame.h"
#include "services/IncentivizedReview.h"
#include "services/video_ads.h"
#include "services/video_overlay.h"
#include "support/taps.h"
#include "tests/game/play/game_scene_fixture.h"

namespace screens_testing {

constexpr const char* kNeverAsk = R"({"android": {"SkipThisVersion": true}})";
constexpr const char* kAlwaysAsk = R"({"android": {"LaunchLimit": 0, "UserEventLimit": 0}})";

class ScreensTest : public game_testing::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    if (!engine::SpriteFrameCache::get().getSpriteFrameByName("pop_up_bg.png")) {
      ASSERT_TRUE(engine::SpriteFrameCache::get().addSpriteFramesWithFile("settings.plist"));
    }
    writeAsset("words_tr.txt", "kar\nark\n");
    writeLevel("levels/tr/easy/level_1392.json", R"({"keywords": ["kar", "ark"]})");
    useRatingConfig(kNeverAsk);
  }

  void TearDown() override {
    IncentivizedReview::resetForTests();
    services::VideoOverlay::get().stop();
    services::VideoAds::get().reset();
    GameSceneTest::TearDown();
  }

  void useRatingConfig(const std::string& json) {
    writeAsset("review_config.json", json);
    IncentivizedReview::resetForTests();
  }

  // Makes scene the running scene and lets one frame pass.
  static void show(engine::Scene* scene) {
    engine::Engine::get().runWithScene(scene);
    engine::Engine::get().step(game_testing::kFrame);
  }
  // The full-screen layer of the running scene.
  template <typename T>
  static T* layer() {
    engine::Scene* s = engine::Engine::get().getRunningScene();
    return s && !s->getChildren().empty() ? dynamic_cast<T*>(s->getChildren().front()) : nullptr;
  }
  static engine::Node* find(const std::string& name) {
    return engine::Engine::get().getRunningScene()->findByName(name);
  }
  // A touch that begins and ends on the centre of a node's box; frames only when asked.
  static void tap(engine::Node* node, bool frames = true) { test_support::tapCentre(node, frames); }
  // Sets the English counter to n and gives level index n (the next one started) a file.
  void setCounter(int n) {
    engine::KeyValueStore::get().setInt("lastLevelEN", n);
    Localization* loc = Localization::getInstance();
    const std::vector<int32_t> ids[] = {loc->getEasyLevelIds(), loc->getModerateLevelIds(),
                                        loc->getHardLevelIds()};
    const char* tiers[] = {"easy", "moderate", "hard"};
    const auto& list = ids[n % 3];
    if (static_cast<size_t>(n / 3) >= list.size()) return;
    writeLevel("levels/en/" + std::string(tiers[n % 3]) + "/level_" + std::to_string(list[n / 3]) + ".json",
               R"({"keywords": ["hat", "that"]})");
  }
};

}  // namespace screens_testing
