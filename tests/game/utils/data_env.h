// Shared by the data-layer tests: a temporary asset root (with res/ as the only search path), a
// temporary writable directory and a key-value store file of its own per test, and fresh
// Localization and Player singletons built from them.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Player.h"
#include "Utils/Localization.h"
#include "Utils/w_utils.h"
#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/platform/key_value_store.h"

namespace morvil::testing {

namespace fs = std::filesystem;

inline std::string fixturePath(const std::string& name) {
  return std::string(MORVIL_TEST_DIR) + "/game/fixtures/data/" + name;
}

inline std::string readWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeWhole(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

class DataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "morvil-data-XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    root_ = templ;
    engine::Files& files = engine::Files::get();
    savedRoot_ = files.assetRoot();
    savedPaths_ = files.searchPaths();
    savedWritable_ = files.writablePath();
    files.setAssetRoot(root_.string());
    files.setSearchPaths({"res/"});
    ASSERT_TRUE(files.setWritablePath((root_ / "data").string()));
    ASSERT_TRUE(engine::KeyValueStore::get().open((root_ / "store.sqlite").string()));
    logSink_ = engine::addLogSink([this](const std::string& line) { logs_.push_back(line); });
    engine::setLogToStderr(false);
    Localization::resetForTests();
    Player::resetForTests();
    w_utils::load_words();
  }

  void TearDown() override {
    engine::setLogToStderr(true);
    engine::removeLogSink(logSink_);
    engine::KeyValueStore::get().close();
    engine::Files& files = engine::Files::get();
    files.setAssetRoot(savedRoot_);
    files.setSearchPaths(savedPaths_);
    if (!savedWritable_.empty()) files.setWritablePath(savedWritable_);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // Writes an asset under res/ of the temporary asset root.
  void writeAsset(const std::string& name, const std::string& bytes) {
    writeWhole(root_ / "res" / name, bytes);
  }
  // Copies a file of tests/game/fixtures/data/ to the asset name.
  void copyFixture(const std::string& fixture, const std::string& name) {
    writeAsset(name, readWhole(fixturePath(fixture)));
  }
  // Full path of a file in the writable directory.
  fs::path dataFile(const std::string& name) const { return root_ / "data" / name; }
  // Sets the language and reloads its word list, as the settings pane does.
  void useLanguage(int code) {
    Localization::getInstance()->setLanguageCode(code);
    w_utils::load_words();
  }
  // True when some log line since SetUp starts with prefix.
  bool logged(const std::string& prefix) const {
    for (const auto& line : logs_) {
      if (line.starts_with(prefix)) return true;
    }
    return false;
  }

  fs::path root_;
  std::vector<std::string> logs_;

 private:
  std::string savedRoot_;
  std::vector<std::string> savedPaths_;
  std::string savedWritable_;
  int logSink_ = 0;
};

}  // namespace morvil::testing
