// Shared by the level design tests: a headless view, a temporary asset root that borrows the
// game's loose images but holds its own Turkish word list, a fresh store and writable directory per
// test, captured log lines, and helpers to show the screen and tap its parts.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Utils/Localization.h"
#include "design/LevelDesignScene.h"
#include "design/LevelFinder.h"
#include "engine/core/engine.h"
#include "engine/scene/scene.h"
#include "play/WordComponent.h"
#include "support/taps.h"
#include "support/temp_game.h"
#include "tests/engine/render/headless_gl.h"

namespace design_testing {

namespace fs = std::filesystem;
constexpr float kFrame = 1.f / 60;
using test_support::readWhole;

class DesignTest : public ::testing::Test, protected test_support::TempGame {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_gl::ensureView());
    ASSERT_TRUE(startTempGame({.prefix = "morvil-design", .searchPaths = {"res/1x/", "res/"}}));
    borrowAssets({"1x"});
    Localization::resetForTests();
    engine::Engine::get().reset();
  }

  void TearDown() override {
    engine::Engine::get().reset();
    engine::Engine::get().step(kFrame);  // lets the pool release the old screen
    finishTempGame();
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
  static void tap(engine::Node* node) { test_support::tapCentre(node); }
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
};

}  // namespace design_testing
