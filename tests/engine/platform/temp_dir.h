// A temporary folder for one test (mkdtemp), removed with everything in it when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_game.h"

namespace engine::testing {

class TempDir {
 public:
  TempDir() : folder_("morvil-platform"), path_(folder_.path().string()) {
    EXPECT_FALSE(path_.empty()) << "mkdtemp failed";
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder, without a trailing '/'.
  const std::string& path() const { return path_; }
  // path() + "/" + name.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  // Writes bytes to name (parents created) and returns its full path.
  std::string write(const std::string& name, const std::string& bytes) const {
    std::string full = *this / name;
    test_support::writeWhole(full, bytes);
    return full;
  }

 private:
  test_support::TempFolder folder_;
  std::string path_;
};

}  // namespace engine::testing
