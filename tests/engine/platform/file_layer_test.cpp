// The file layer under hostile files: FIFOs, devices, folders and links where the game expects its
// own regular files, and files far larger than any real one. Each is refused at once, nothing is
// written through a link, and the old file survives a failed replacement.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "tests/engine/platform/temp_dir.h"

using engine::testing::TempDir;

namespace {

class FileLayerTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::setLogToStderr(false); }
  void TearDown() override { engine::setLogToStderr(true); }
  TempDir dir_;
};

// What is planted at the path a reader opens; each returns the path.
struct Planted {
  const char* name;
  std::function<std::string(const TempDir&)> plant;
};

const Planted kHostileReads[] = {
    {"fifo",
     [](const TempDir& d) {
       std::string p = d / "reminders.json";
       mkfifo(p.c_str(), 0600);
       return p;
     }},
    {"link_to_dev_zero",
     [](const TempDir& d) {
       std::string p = d / "level.json";
       symlink("/dev/zero", p.c_str());
       return p;
     }},
    {"folder",
     [](const TempDir& d) {
       std::string p = d / "player.json";
       mkdir(p.c_str(), 0700);
       return p;
     }},
    {"over_the_cap",
     [](const TempDir& d) {
       std::string p = d.write("big.json", "");
       truncate(p.c_str(), static_cast<off_t>(engine::kSmallFileLimit) + 1);
       return p;
     }},
    {"missing", [](const TempDir& d) { return d / "nothing.json"; }},
};

TEST_F(FileLayerTest, HostileFilesAreRefusedAtOnce) {
  for (const Planted& c : kHostileReads) {
    SCOPED_TRACE(c.name);
    std::string path = c.plant(dir_);
    std::string text = "old";
    EXPECT_FALSE(engine::readWhole(path, text, engine::kSmallFileLimit));
    EXPECT_TRUE(text.empty());
  }
}

TEST_F(FileLayerTest, AssetsThatAreNotRegularFilesAreMissing) {
  engine::Files& files = engine::Files::get();
  const std::string root = files.getAssetRoot();
  const std::vector<std::string> paths = files.getSearchPaths();
  dir_.write("res/keep.txt", "");
  mkfifo((dir_ / "res/sound.mp3").c_str(), 0600);
  symlink("/dev/zero", (dir_ / "res/image.png").c_str());
  files.setAssetRoot(dir_.path());
  files.setSearchPaths({"res/"});
  for (const char* name : {"sound.mp3", "image.png"}) {
    EXPECT_EQ(files.fullPathFor(name), "") << name;
    EXPECT_TRUE(files.readBytes(name).empty()) << name;
  }
  files.setAssetRoot(root);
  files.setSearchPaths(paths);
}

TEST_F(FileLayerTest, AtomicWritesNeverGoThroughWhatIsPlantedAtTheTemporaryName) {
  struct Case {
    const char* name;
    std::function<void(const std::string& temp)> plant;
    bool written;
  };
  const std::string victim = dir_.write("victim.txt", "victim");
  const Case cases[] = {
      {"stale_file", [](const std::string& t) { test_support::writeWhole(t, "stale"); }, true},
      {"link_to_another_file", [&](const std::string& t) { symlink(victim.c_str(), t.c_str()); }, true},
      {"dangling_link", [&](const std::string& t) { symlink((dir_ / "made-by-link").c_str(), t.c_str()); },
       true},
      {"fifo", [](const std::string& t) { mkfifo(t.c_str(), 0600); }, true},
      {"folder", [](const std::string& t) { mkdir(t.c_str(), 0700); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = dir_.write(std::string(c.name) + ".json", "old");
    c.plant(path + ".tmp");
    EXPECT_EQ(engine::writeAtomically(path, "new"), c.written);
    std::string text;
    EXPECT_TRUE(engine::readWhole(path, text));
    EXPECT_EQ(text, c.written ? "new" : "old");
    struct stat st {};
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode)) << "the file became what was planted";
  }
  std::string text;
  EXPECT_TRUE(engine::readWhole(victim, text));
  EXPECT_EQ(text, "victim");
  EXPECT_NE(access((dir_ / "made-by-link").c_str(), F_OK), 0);
}

TEST_F(FileLayerTest, AppendsGoOnlyToRegularFilesOfTheirOwn) {
  const std::string victim = dir_.write("victim.txt", "victim");
  std::string link = dir_ / "analytics.jsonl", fifo = dir_ / "fifo.jsonl", plain = dir_ / "plain.jsonl";
  symlink(victim.c_str(), link.c_str());
  mkfifo(fifo.c_str(), 0600);
  // A reader on the FIFO, so that a blocking open would succeed and a write would go through.
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  EXPECT_FALSE(engine::appendToFile(link, "line\n"));
  EXPECT_FALSE(engine::appendToFile(fifo, "line\n"));
  EXPECT_TRUE(engine::appendToFile(plain, "one\n"));
  EXPECT_TRUE(engine::appendToFile(plain, "two\n"));
  ::close(reader);
  std::string text;
  EXPECT_TRUE(engine::readWhole(victim, text));
  EXPECT_EQ(text, "victim");
  EXPECT_TRUE(engine::readWhole(plain, text));
  EXPECT_EQ(text, "one\ntwo\n");
}

}  // namespace

namespace {

// The calls a replacement makes, in order, as "open F", "write F", "fsync F", "rename F T" with
// F and T the file names ("the folder" for the folder that holds them).
std::vector<std::string>& calls() {
  static std::vector<std::string> list;
  return list;
}
std::map<int, std::string>& names() {
  static std::map<int, std::string> byFd;
  return byFd;
}
std::string base(const char* path) { return std::filesystem::path(path).filename().string(); }

engine::FileCalls watching() {
  engine::FileCalls calls = engine::defaultFileCalls();
  calls.open = [](const char* path, int flags, unsigned mode) {
    int fd = engine::defaultFileCalls().open(path, flags, mode);
    names()[fd] = (flags & O_DIRECTORY) != 0 ? "the folder" : base(path);
    ::calls().push_back("open " + names()[fd]);
    return fd;
  };
  calls.write = [](int fd, const void* bytes, size_t size) {
    ::calls().push_back("write " + names()[fd]);
    return engine::defaultFileCalls().write(fd, bytes, size);
  };
  calls.fsync = [](int fd) {
    ::calls().push_back("fsync " + names()[fd]);
    return engine::defaultFileCalls().fsync(fd);
  };
  calls.rename = [](const char* from, const char* to) {
    ::calls().push_back("rename " + base(from) + " " + base(to));
    return engine::defaultFileCalls().rename(from, to);
  };
  return calls;
}

// The bytes reach the disk before the new name does, and the name itself is synced after: a
// power cut brings back the old file or the new one, never an empty one.
TEST_F(FileLayerTest, AReplacementIsSyncedBeforeItIsRenamedAndTheFolderAfter) {
  std::string path = dir_ / "player.json";
  engine::fileCalls() = watching();
  bool ok = engine::writeAtomically(path, "{\n    \"credit\": 126\n}");
  engine::fileCalls() = engine::defaultFileCalls();
  ASSERT_TRUE(ok);
  const std::vector<std::string> wanted = {"open player.json.tmp",  "write player.json.tmp",
                                           "fsync player.json.tmp", "rename player.json.tmp player.json",
                                           "open the folder",       "fsync the folder"};
  EXPECT_EQ(calls(), wanted);
}

// A sync that fails (the disk is gone) is a failed write: no rename, the old file stays.
TEST_F(FileLayerTest, AFailedSyncLeavesTheOldFile) {
  std::string path = dir_.write("player.json", "old");
  engine::fileCalls().fsync = [](int) {
    errno = EIO;
    return -1;
  };
  bool ok = engine::writeAtomically(path, "new");
  engine::fileCalls() = engine::defaultFileCalls();
  EXPECT_FALSE(ok);
  EXPECT_EQ(test_support::readWhole(path), "old");
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

}  // namespace
