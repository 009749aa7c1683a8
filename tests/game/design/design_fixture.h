// Shared by the level design tests: a headless view, a temporary asset root that borrows the
// game's loose images but holds its own Turkish word list, a fresh store and writable directory per
// test, captured log lines, and helpers to show the screen and tap its parts.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LevelDesignScene.h"
#include "LevelFinder.h"
#include "Utils/Localization.h"
#include "WordComponent.h"
#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/platform/key_value_store.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "tests/engine/render/headless_gl.h"

namespace design_testing {

namespace fs = std::filesystem;
constexpr float kFrame = 1.f / 60;

inline std::string readWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DesignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_gl::ensureView());
    std::string templ = (fs::temp_directory_path() / "morvil-design-XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    root = templ;
    fs::create_directories(root / "res");
    fs::create_directory_symlink(fs::path(MORVIL_SOURCE_DIR) / "res" / "1x", root / "res" / "1x");
    engine::Files& files = engine::Files::get();
    files.setAssetRoot(root.string());
    files.setSearchPaths({"res/1x/", "res/"});
    ASSERT_TRUE(files.setWritablePath((root / "data").string()));
    ASSERT_TRUE(engine::KeyValueStore::get().open((root / "store.sqlite").string()));
    sink = engine::addLogSink([this](const std::string& line) { logs.push_back(line); });
    engine::setLogToStderr(false);
    Localization::resetForTests();
    engine::Engine::get().reset();
  }

  void TearDown() override {
    engine::Engine::get().reset();
    engine::Engine::get().step(kFrame);  // lets the pool release the old screen
    engine::setLogToStderr(true);
    engine::removeLogSink(sink);
    engine::KeyValueStore::get().close();
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  // Writes the word list the finder reads.
  void writeWords(const std::string& bytes) {
    std::ofstream(root / "res" / LevelFinder::kWordsAsset, std::ios::binary) << bytes;
  }
  // Uses the shipped Turkish list.
  void useShippedWords() {
    fs::create_symlink(fs::path(MORVIL_SOURCE_DIR) / "res" / LevelFinder::kWordsAsset,
                       root / "res" / LevelFinder::kWordsAsset);
  }
  static void setPosition(int position) {
    engine::KeyValueStore::get().setInt(LevelFinder::kIndexKey, position);
  }
  static int storedPosition() { return engine::KeyValueStore::get().getInt(LevelFinder::kIndexKey, -1); }

  // Runs a new design screen as the running scene and lets one frame pass.
  static LevelDesignScene* start() {
    engine::Engine::get().runWithScene(LevelDesignScene::createScene());
    engine::Engine::get().step(kFrame);
    return screen();
  }
  static LevelDesignScene* screen() {
    engine::Scene* s = engine::Engine::get().getRunningScene();
    if (!s || s->getChildren().empty()) return nullptr;
    return dynamic_cast<LevelDesignScene*>(s->getChildren().front());
  }
  // A touch that begins and ends at the centre of a node's box, a frame after each phase.
  static void tap(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    engine::Rect box = node->getWorldBoundingBox();
    engine::Vec2 p{box.midX(), box.midY()};
    engine::Engine::get().touch(engine::TouchPhase::began, 0, p);
    engine::Engine::get().step(kFrame);
    engine::Engine::get().touch(engine::TouchPhase::ended, 0, p);
    engine::Engine::get().step(kFrame);
  }
  // Taps the named button ("in", "white", "out") of a row.
  static void tapMark(WordComponent* row, const char* button) { tap(row->getChildByName(button)); }
  // Words of the rows, lowest first.
  static std::vector<std::string> rowWords() {
    std::vector<std::string> out;
    for (const WordComponent* row : screen()->rows) out.push_back(row->word);
    return out;
  }
  bool logged(const std::string& line) const {
    for (const auto& l : logs)
      if (l == line) return true;
    return false;
  }

  fs::path root;
  std::vector<std::string> logs;
  int sink = 0;
};

}  // namespace design_testing
