// Shared by the stand-in tests: a temporary asset root and writable directory, the stand-ins reset
// to their scripted mode, an event log of their own, captured log lines, and a running scene.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/event_log.h"
#include "engine/core/engine.h"
#include "engine/platform/main_thread.h"
#include "engine/scene/scene.h"
#include "services/host_classes.h"
#include "services/purchases.h"
#include "services/reporting.h"
#include "services/reward_ads.h"
#include "services/video_ads.h"
#include "services/video_overlay.h"
#include "support/temp_game.h"
#include "tests/engine/render/headless_gl.h"

namespace services_testing {

namespace fs = std::filesystem;
using test_support::readWhole;
using test_support::writeWhole;

constexpr const char* kProducts = R"({"products": [{"name": "coin_5", "price": "$0.99"},
  {"name": "coin_6", "price": "$1.99"}, {"name": "coin_7", "price": "$3.99"}, {"name": "coin_8", "price": "$6.99"}]})";

// Puts every stand-in back to a fresh, scripted state.
inline void resetStandIns() {
  services::overrideMode(services::Mode::scripted);
  services::VideoOverlay::get().stop();
  services::RewardAds::get().reset();
  services::VideoAds::get().reset();
  services::Purchases::get().reset();
  services::host_classes::install();
  engine::main_thread::drain();
}

class ServicesTest : public ::testing::Test, protected test_support::TempGame {
 protected:
  void SetUp() override {
    testing_gl::ensureView();
    ASSERT_TRUE(startTempGame({.prefix = "morvil-services", .openStore = false}));
    writeAsset("products.json", kProducts);
    ASSERT_TRUE(engine::events::open((root / "events.jsonl").string()));
    resetStandIns();
    engine::Engine::get().reset();
    engine::Engine::get().runWithScene(engine::Scene::create());
  }

  void TearDown() override {
    resetStandIns();
    engine::Engine::get().reset();
    engine::events::close();
    services::overrideMode(std::nullopt);
    finishTempGame();
  }

  // The event lines of one type written so far.
  std::vector<std::string> events(const std::string& type) const {
    std::vector<std::string> out;
    std::ifstream in(root / "events.jsonl");
    std::string needle = "\"type\":\"" + type + "\"";
    for (std::string line; std::getline(in, line);)
      if (line.find(needle) != std::string::npos) out.push_back(line);
    return out;
  }
  // True when a log line since SetUp equals line.
  bool logged(const std::string& line) const {
    return std::find(logs.begin(), logs.end(), line) != logs.end();
  }
  // One frame of the engine (drains what the stand-ins posted, runs schedules).
  void frame(float dt = 1.f / 60) { engine::Engine::get().step(dt); }
};

}  // namespace services_testing
