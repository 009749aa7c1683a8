// Shared by the game screen tests: a headless view, a temporary asset root that borrows the game's
// art and fonts but holds its own levels and word list, a fresh store, player and language per
// test, captured analytics calls and log lines, and helpers to build the screen and find its parts.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Utils/Localization.h"
#include "Utils/Player.h"
#include "Utils/w_utils.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/nodes/label.h"
#include "engine/platform/host_bridge.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/scene.h"
#include "play/GameScene.h"
#include "play/LetterView.h"
#include "play/SecretWordsView.h"
#include "services/ThirdPartyManager.h"
#include "services/host_classes.h"
#include "services/reward_ads.h"
#include "services/video_overlay.h"
#include "support/temp_game.h"
#include "tests/engine/render/headless_gl.h"

namespace game_testing {

namespace fs = std::filesystem;
constexpr float kFrame = 1.f / 60;

// Level index 0, 1 and 2 of English: easy 820, moderate 12645, hard 2322.
constexpr const char* kLevel0 = "levels/en/easy/level_820.json";
constexpr const char* kLevel1 = "levels/en/moderate/level_12645.json";
constexpr const char* kWords = "hat\nthat\nat\nah\nha\ntat\na\n";

class GameSceneTest : public ::testing::Test, protected test_support::TempGame {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_gl::ensureView());
    ASSERT_TRUE(startTempGame({.prefix = "morvil-game", .searchPaths = {"res/1x/", "res/"}}));
    borrowAssets({"1x", "fonts", "sounds", "particles"});
    if (!engine::SpriteFrameCache::get().getSpriteFrameByName("coin_bg.png")) {
      ASSERT_TRUE(engine::SpriteFrameCache::get().addSpriteFramesWithFile("new_assets.plist"));
    }
    analytics().clear();
    for (const char* method : {"logLevelStart", "logLevelEnd", "logHintUse"}) {
      engine::host::registerMethod(
          services::host_classes::kAnalyticsClass, method, "(I)V",
          [method](const std::vector<engine::HostArg>& args) {
            analytics().push_back(engine::format("%s %s", method, engine::host::argText(args.at(0)).c_str()));
          });
    }
    writeAsset("words_en.txt", kWords);
    writeLevel(kLevel0, R"({"keywords": ["hat", "that"], "whitelist": ["at"]})");
    writeLevel(kLevel1, R"({"keywords": ["ah", "ha", "hat"]})");
    Localization::resetForTests();
    Player::resetForTests();
    w_utils::load_words();
    engine::Engine::get().reset();
  }

  void TearDown() override {
    // A video a test started would stay on top of the next test's scenes and take its input.
    services::VideoOverlay::get().stop();
    engine::Engine::get().reset();
    engine::Engine::get().step(kFrame);  // lets the pool release the old screen
    services::RewardAds::get().reset();
    finishTempGame();
  }

  void writeLevel(const std::string& path, const std::string& json) { writeAsset(path, json); }

  // Runs a new game screen as the running scene and lets one frame pass.
  GameScene* start() {
    engine::Engine::get().runWithScene(GameScene::createScene());
    engine::Engine::get().step(kFrame);
    return screen();
  }
  // The game screen of the running scene, or nullptr.
  static GameScene* screen() {
    engine::Scene* s = engine::Engine::get().getRunningScene();
    if (!s || s->getChildren().empty()) return nullptr;
    return dynamic_cast<GameScene*>(s->getChildren().front());
  }
  static void run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) engine::Engine::get().step(kFrame);
  }
  static SecretWordsView* grid() { return screen()->getChildByName<SecretWordsView>("swv"); }
  static LetterView* wheel() { return screen()->getChildByName<LetterView>("letterView"); }
  // Texts of the labels added straight to the screen (reactions, messages).
  static std::vector<std::string> screenTexts() {
    std::vector<std::string> out;
    for (engine::Node* child : screen()->getChildren())
      if (auto* label = dynamic_cast<engine::Label*>(child)) out.push_back(label->getString());
    return out;
  }

  static std::string stored(const std::string& key) {
    return engine::KeyValueStore::get().getString(key, "<none>");
  }
  static std::string savedState() { return stored("gameDataEN_new"); }
  static int counter() { return engine::KeyValueStore::get().getInt("lastLevelEN", 0); }
  static int credit() { return Player::getInstance()->credit; }

  bool logged(const std::string& part) const {
    for (const auto& line : logs)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  // Analytics calls as "method value", in order; static so the host methods never outlive it.
  static std::vector<std::string>& analytics() {
    static std::vector<std::string> calls;
    return calls;
  }
};

}  // namespace game_testing
