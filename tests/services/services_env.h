// Shared by the stand-in tests: a temporary asset root and writable directory, the stand-ins reset
// to their scripted mode, an event log of their own, captured log lines, and a running scene.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/harness/event_log.h"
#include "engine/platform/files.h"
#include "engine/platform/main_thread.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "services/host_classes.h"
#include "services/purchases.h"
#include "services/reporting.h"
#include "services/reward_ads.h"
#include "services/video_ads.h"
#include "services/video_overlay.h"
#include "tests/engine/render/headless_gl.h"

namespace services_testing {

namespace fs = std::filesystem;

inline std::string readWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeWhole(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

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

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_gl::ensureView();
    std::string templ = (fs::temp_directory_path() / "morvil-services-XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    root = templ;
    engine::Files& files = engine::Files::get();
    savedRoot_ = files.assetRoot();
    savedPaths_ = files.searchPaths();
    files.setAssetRoot(root.string());
    files.setSearchPaths({"res/"});
    ASSERT_TRUE(files.setWritablePath((root / "data").string()));
    writeAsset("products.json", kProducts);
    ASSERT_TRUE(engine::events::open((root / "events.jsonl").string()));
    sink_ = engine::addLogSink([this](const std::string& line) { logs.push_back(line); });
    engine::setLogToStderr(false);
    resetStandIns();
    engine::Engine::get().reset();
    engine::Engine::get().runWithScene(engine::Scene::create());
  }

  void TearDown() override {
    resetStandIns();
    engine::Engine::get().reset();
    engine::setLogToStderr(true);
    engine::removeLogSink(sink_);
    engine::events::close();
    services::overrideMode(std::nullopt);
    engine::Files::get().setAssetRoot(savedRoot_);
    engine::Files::get().setSearchPaths(savedPaths_);
    std::error_code ignored;
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root, ignored);
  }

  void writeAsset(const std::string& name, const std::string& bytes) {
    writeWhole(root / "res" / name, bytes);
  }
  fs::path dataFile(const std::string& name) const { return root / "data" / name; }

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

  fs::path root;
  std::vector<std::string> logs;

 private:
  std::string savedRoot_;
  std::vector<std::string> savedPaths_;
  int sink_ = 0;
};

}  // namespace services_testing
