// Shared by the test fixtures that run game code on files of their own: a temporary folder that is
// the asset root (res/ inside, the writable folder data/ and the key-value store file beside it),
// captured log lines, and the engine's file settings put back when the test ends.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/platform/key_value_store.h"

namespace test_support {

namespace fs = std::filesystem;

// The whole file as bytes ("" when it cannot be read).
inline std::string readWhole(const fs::path& path) {
  std::string bytes;
  engine::readWhole(path.string(), bytes, engine::kAssetFileLimit);
  return bytes;
}

// Writes bytes to path, making its parent folders first.
inline void writeWhole(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A folder made by mkdtemp, removed with everything in it when this goes away.
class TempFolder {
 public:
  // prefix names the folder before its random part, e.g. "morvil-data".
  explicit TempFolder(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    // Folders a test made unwritable are opened up again so they can be removed.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder; empty when mkdtemp failed.
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

struct TempGameOptions {
  const char* prefix = "morvil-test";               // the temporary folder's name before its random part
  std::vector<std::string> searchPaths = {"res/"};  // relative to the temporary folder
  bool openStore = true;                            // the key-value store on store.sqlite in the folder
};

// Mixed into a fixture: startTempGame() in SetUp, finishTempGame() in TearDown.
class TempGame {
 protected:
  // Makes the folder, points Files at it, opens the store if asked and starts capturing log lines.
  ::testing::AssertionResult startTempGame(const TempGameOptions& options) {
    folder_.emplace(options.prefix);
    if (folder_->path().empty())
      return ::testing::AssertionFailure() << "mkdtemp failed for " << options.prefix;
    root = folder_->path();
    engine::Files& files = engine::Files::get();
    savedRoot_ = files.getAssetRoot();
    savedPaths_ = files.getSearchPaths();
    savedWritable_ = files.getWritablePath();
    files.setAssetRoot(root.string());
    files.setSearchPaths(options.searchPaths);
    if (!files.setWritablePath((root / "data").string()))
      return ::testing::AssertionFailure() << "cannot make " << (root / "data");
    if (options.openStore) {
      if (auto opened = openStore(); !opened) return opened;
    }
    logSink_ = engine::addLogSink([this](const std::string& line) { logs.push_back(line); });
    engine::setLogToStderr(false);
    return ::testing::AssertionSuccess();
  }

  // Opens the key-value store on store.sqlite in the folder; finishTempGame() closes it.
  ::testing::AssertionResult openStore() {
    if (!engine::KeyValueStore::get().open((root / "store.sqlite").string()))
      return ::testing::AssertionFailure() << "cannot open the key-value store in " << root;
    storeOpen_ = true;
    return ::testing::AssertionSuccess();
  }

  // Stops capturing, closes the store, puts Files back and removes the folder.
  void finishTempGame() {
    if (logSink_) {
      engine::setLogToStderr(true);
      engine::removeLogSink(logSink_);
      logSink_ = 0;
    }
    if (storeOpen_) engine::KeyValueStore::get().close();
    storeOpen_ = false;
    if (!root.empty()) {
      engine::Files& files = engine::Files::get();
      files.setAssetRoot(savedRoot_);
      files.setSearchPaths(savedPaths_);
      // A writable folder that is gone (an earlier test's) is not made again.
      std::error_code ignored;
      if (fs::is_directory(savedWritable_, ignored)) files.setWritablePath(savedWritable_);
    }
    folder_.reset();
  }

  // Links folders of the source tree's res/ (e.g. "1x", "fonts") into the temporary res/.
  void borrowAssets(std::initializer_list<const char*> dirs) const {
    fs::create_directories(root / "res");
    for (const char* dir : dirs)
      fs::create_directory_symlink(fs::path(MORVIL_SOURCE_DIR) / "res" / dir, root / "res" / dir);
  }
  // Writes an asset under res/ of the temporary folder.
  void writeAsset(const std::string& name, const std::string& bytes) const {
    writeWhole(root / "res" / name, bytes);
  }
  // Full path of a file in the writable folder.
  fs::path dataFile(const std::string& name) const { return root / "data" / name; }

  fs::path root;                  // the temporary folder, which is the asset root
  std::vector<std::string> logs;  // log lines since startTempGame()

 private:
  std::optional<TempFolder> folder_;
  std::string savedRoot_;
  std::vector<std::string> savedPaths_;
  std::string savedWritable_;
  int logSink_ = 0;
  bool storeOpen_ = false;
};

}  // namespace test_support
