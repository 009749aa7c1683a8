// Files: search order, missing files, absolute names, whole-file reads, the writable directory.
#include "engine/platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/base/log.h"
#include "tests/engine/platform/temp_dir.h"

using engine::Files;
using engine::testing::TempDir;

namespace {

// Puts the singleton back as it was, since other suites rely on the game's configuration.
class FilesTest : public ::testing::Test {
 protected:
  // The old settings are read before any is replaced. The three search paths are relative to the
  // scratch folder, and their order is what the lookup tests rely on.
  void SetUp() override {
    root_ = files_.getAssetRoot();
    paths_ = files_.getSearchPaths();
    writable_ = files_.getWritablePath();
    files_.setAssetRoot(dir_.path());
    files_.setSearchPaths({"res/2x/", "res/", "res/test/"});
  }
  void TearDown() override {
    files_.setAssetRoot(root_);
    files_.setSearchPaths(paths_);
    // Restored only when it exists: restoring must not create the player's real data folder.
    struct stat st {};
    if (stat(writable_.c_str(), &st) == 0) files_.setWritablePath(writable_);
  }

  // A reference to the one shared object, so changes made by a test last beyond it unless TearDown
  // undoes them.
  Files& files_ = Files::get();
  TempDir dir_;
  std::string root_, writable_;
  std::vector<std::string> paths_;
};

TEST_F(FilesTest, FirstSearchPathHoldingTheFileWins) {
  dir_.write("res/2x/both.png", "2x");
  dir_.write("res/both.png", "1x");
  dir_.write("res/only.txt", "plain");
  dir_.write("res/test/fixture.json", "{}");
  dir_.write("res/levels/en/1.json", "level");

  struct Case {
    std::string name, expectedPath, text;
  };
  // "both.png" lies in two folders and must come from res/2x/, the earlier search path.
  // "fixture.json" is found only at the third. An empty expectedPath marks a name that must not
  // resolve.
  const Case cases[] = {
      {"both.png", "res/2x/both.png", "2x"},
      {"only.txt", "res/only.txt", "plain"},
      {"fixture.json", "res/test/fixture.json", "{}"},
      {"levels/en/1.json", "res/levels/en/1.json", "level"},
      {"missing.txt", "", ""},
      {"", "", ""},
      {"levels", "", ""},  // a folder is not a file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A miss looks the same through all four calls: an empty path, exists() false, empty text and
    // zero bytes.
    std::string expected = c.expectedPath.empty() ? "" : dir_.path() + "/" + c.expectedPath;
    EXPECT_EQ(files_.fullPathFor(c.name), expected);
    EXPECT_EQ(files_.exists(c.name), !expected.empty());
    EXPECT_EQ(files_.readText(c.name), c.text);
    EXPECT_EQ(files_.readBytes(c.name).size(), c.text.size());
  }
}

TEST_F(FilesTest, AbsoluteNamesAndSearchPathsAreUsedAsGiven) {
  TempDir other;
  std::string outside = other.write("outside.txt", "abs");
  other.write("extra/x.txt", "x");
  // One absolute search path and one relative to the asset root. The absolute one has no trailing
  // '/', yet the path found through it must come out as "extra/x.txt".
  files_.setSearchPaths({other / "extra", "res/"});

  EXPECT_EQ(files_.fullPathFor(outside), outside);
  EXPECT_EQ(files_.readText(outside), "abs");
  EXPECT_EQ(files_.fullPathFor(other / "nothing.txt"), "");
  EXPECT_EQ(files_.fullPathFor("x.txt"), other / "extra/x.txt");
}

TEST_F(FilesTest, ReadsEveryByte) {
  // The explicit length of 8 keeps the bytes after the embedded NUL; without it the string would
  // end after "a". The "\r\n" pair would show up newline translation, and 0xff a byte mistaken for
  // end of file.
  const std::string bytes("a\0b\r\n\xff\x80z", 8);
  dir_.write("res/binary.bin", bytes);
  EXPECT_EQ(files_.readText("binary.bin"), bytes);
  std::vector<uint8_t> raw = files_.readBytes("binary.bin");
  EXPECT_EQ(std::string(raw.begin(), raw.end()), bytes);
}

TEST_F(FilesTest, WritableDirectoryIsCreatedPrivateWithItsParents) {
  std::string dir = dir_ / "a/b/morvil";
  ASSERT_TRUE(files_.setWritablePath(dir));
  EXPECT_EQ(files_.getWritablePath(), dir + "/");
  // The parents made on the way must be as private as the last folder, so all three levels are
  // checked for mode 0700.
  for (const std::string& made : {dir_ / "a", dir_ / "a/b", dir}) {
    struct stat st {};
    ASSERT_EQ(stat(made.c_str(), &st), 0) << made;
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
  }
  // An existing folder is accepted and keeps its trailing '/'.
  ASSERT_TRUE(files_.setWritablePath(dir + "/"));
  EXPECT_EQ(files_.getWritablePath(), dir + "/");
}

TEST_F(FilesTest, WritableDirectoryFailsWhereItCannotBeMade) {
  engine::setLogToStderr(false);
  std::string before = files_.getWritablePath();
  std::string blocker = dir_.write("file", "not a folder");
  // Three ways to fail: the path is a regular file, its parent is a regular file, or it is empty.
  // None of them may change the path already set, which is checked right after.
  EXPECT_FALSE(files_.setWritablePath(blocker));
  EXPECT_FALSE(files_.setWritablePath(blocker + "/child"));
  EXPECT_FALSE(files_.setWritablePath(""));
  EXPECT_EQ(files_.getWritablePath(), before);
  // Permissions do not stop root, so this case only means something for other users.
  if (geteuid() != 0) {
    // Mode 0500 lets the owner list and enter the folder but not create anything in it.
    ASSERT_EQ(mkdir((dir_ / "locked").c_str(), 0500), 0);
    EXPECT_FALSE(files_.setWritablePath(dir_ / "locked/child"));
  }
  engine::setLogToStderr(true);
}

TEST(FilesDefault, WritablePathFollowsXdgThenHome) {
  std::string xdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  // Kept apart from the value, since an unset variable and an empty one both give an empty xdg
  // string.
  bool hadXdg = std::getenv("XDG_DATA_HOME") != nullptr;
  std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";

  setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(Files::getDefaultWritablePath("morvil"), "/data/xdg/morvil/");
  // The XDG rules call for absolute paths, so a relative value is skipped and the folder under
  // HOME is used, just as when the variable is unset.
  setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(Files::getDefaultWritablePath("morvil"), "/home/player/.local/share/morvil/");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(Files::getDefaultWritablePath("morvil"), "/home/player/.local/share/morvil/");

  // If the variable was unset at the start, the unsetenv above has already put it back.
  if (hadXdg) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  setenv("HOME", home.c_str(), 1);
}

}  // namespace
