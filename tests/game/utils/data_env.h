// Shared by the data-layer tests: a temporary asset root (with res/ as the only search path), a
// temporary writable directory and a key-value store file of its own per test, and fresh
// Localization and Player singletons built from them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Utils/Localization.h"
#include "Utils/Player.h"
#include "Utils/w_utils.h"
#include "support/temp_game.h"

namespace morvil::testing {

namespace fs = std::filesystem;
using test_support::readWhole;
using test_support::writeWhole;

inline std::string fixturePath(const std::string& name) {
  return std::string(MORVIL_TEST_DIR) + "/game/fixtures/data/" + name;
}

class DataTest : public ::testing::Test, protected test_support::TempGame {
 protected:
  void SetUp() override {
    ASSERT_TRUE(startTempGame({.prefix = "morvil-data"}));
    Localization::resetForTests();
    Player::resetForTests();
    w_utils::load_words();
  }

  void TearDown() override { finishTempGame(); }

  // Copies a file of tests/game/fixtures/data/ to the asset name.
  void copyFixture(const std::string& fixture, const std::string& name) {
    writeAsset(name, readWhole(fixturePath(fixture)));
  }
  // Sets the language and reloads its word list, as the settings pane does.
  void useLanguage(int code) {
    Localization::getInstance()->setLanguageCode(code);
    w_utils::load_words();
  }
  // True when some log line since SetUp starts with prefix.
  bool logged(const std::string& prefix) const {
    for (const auto& line : logs) {
      if (line.starts_with(prefix)) return true;
    }
    return false;
  }
};

}  // namespace morvil::testing
