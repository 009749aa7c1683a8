// KeyValueStore against a hostile data folder: FIFOs, links and folders at the store and its side
// files, a store the player may not read, a store another process keeps busy, and a log that must
// not outlive the run that wrote it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "engine/base/log.h"
#include "engine/platform/key_value_store.h"
#include "tests/engine/platform/temp_dir.h"

using engine::KeyValueStore;
using engine::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// Runs body in a child process that must end with 0 within seconds: a hang fails instead of
// stopping the suite.
::testing::AssertionResult inChild(const std::function<bool()>& body, unsigned seconds = 20) {
  pid_t pid = fork();
  if (pid < 0) return ::testing::AssertionFailure() << "fork failed";
  if (pid == 0) {
    alarm(seconds);
    engine::setLogToStderr(false);
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFSIGNALED(status))
    return ::testing::AssertionFailure() << "child died of signal " << WTERMSIG(status);
  if (WEXITSTATUS(status) != 0) return ::testing::AssertionFailure() << "child failed";
  return ::testing::AssertionSuccess();
}

void storeWith(const std::string& path, int counter) {
  KeyValueStore store;
  ASSERT_TRUE(store.open(path));
  store.setInt("lastLevelEN", counter);
}

struct PlantCase {
  const char* what;
  std::function<void(const TempDir&, const std::string& path)> plant;
  bool keepsValues;  // the planted thing sat beside a sound store
};

const PlantCase kPlantCases[] = {
    {"a FIFO at the store", [](const TempDir&, const std::string& p) { mkfifo(p.c_str(), 0600); }, false},
    {"a FIFO at the journal",
     [](const TempDir&, const std::string& p) {
       storeWith(p, 31);
       mkfifo((p + "-journal").c_str(), 0600);
     },
     true},
    {"a FIFO at the log",
     [](const TempDir&, const std::string& p) {
       storeWith(p, 31);
       fs::remove(p + "-wal");
       mkfifo((p + "-wal").c_str(), 0600);
     },
     true},
    {"a FIFO at the shared memory",
     [](const TempDir&, const std::string& p) {
       storeWith(p, 31);
       fs::remove(p + "-shm");
       mkfifo((p + "-shm").c_str(), 0600);
     },
     true},
    {"a folder at the journal",
     [](const TempDir&, const std::string& p) {
       storeWith(p, 31);
       fs::create_directories(p + "-journal/inside");
     },
     true},
    {"a link at the journal",
     [](const TempDir& d, const std::string& p) {
       storeWith(p, 31);
       fs::create_symlink(d / "elsewhere/journal", p + "-journal");
     },
     true},
    {"a dangling link at the store",
     [](const TempDir& d, const std::string& p) { fs::create_symlink(d / "elsewhere/target.sqlite", p); },
     false},
    {"a link to an empty file elsewhere",
     [](const TempDir& d, const std::string& p) {
       test_support::writeWhole(d / "elsewhere/empty", "");
       fs::create_symlink(d / "elsewhere/empty", p);
     },
     false},
};

TEST(StoreFiles, AnythingButARegularFileIsMovedAsideBeforeSQLiteSeesIt) {
  for (const PlantCase& c : kPlantCases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    fs::create_directories(dir / "elsewhere");
    std::string path = dir / "store.sqlite";
    c.plant(dir, path);
    EXPECT_TRUE(inChild([&] {
      KeyValueStore store;
      if (!store.open(path)) return false;
      bool kept = store.getInt("lastLevelEN", -1) == (c.keepsValues ? 31 : -1);
      store.setInt("credit", 5);
      return kept && store.getInt("credit") == 5;
    }));
    // Nothing was made or changed through a link, and the store is a file of its own now.
    for (const auto& entry : fs::directory_iterator(dir / "elsewhere"))
      EXPECT_EQ(fs::file_size(entry.path()), 0u) << entry.path();
    EXPECT_FALSE(fs::exists(dir / "elsewhere/target.sqlite"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
  }
}

TEST(StoreFiles, TheStoreAndItsSideFilesAreThePlayersOwn) {
  TempDir dir;
  std::string path = dir / "store.sqlite";
  mode_t old = umask(022);
  {
    KeyValueStore store;
    ASSERT_TRUE(store.open(path));
    store.setInt("lastLevelEN", 3);
    for (const char* name : {"store.sqlite", "store.sqlite-wal", "store.sqlite-shm"}) {
      struct stat st {};
      ASSERT_EQ(lstat((dir / name).c_str(), &st), 0) << name;
      EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
    }
  }
  umask(old);
}

// As after one run with sudo: the store belongs to root, and this run is the player's. It is
// reported with its reason and left exactly as it is, never taken for a broken store.
TEST(StoreFiles, AStoreThePlayerMayNotReadIsLeftAlone) {
  TempDir dir;
  std::string path = dir / "store.sqlite";
  storeWith(path, 31);
  chmod(path.c_str(), 0);
  chmod(dir.path().c_str(), 0777);
  const passwd* nobody = getpwnam("nobody");
  bool root = geteuid() == 0;
  if (root && !nobody) GTEST_SKIP() << "no user to run as";
  std::string before = test_support::readWhole(path);
  EXPECT_TRUE(inChild([&] {
    if (root && setuid(nobody->pw_uid) != 0) return false;
    std::vector<std::string> lines;
    engine::addLogSink([&](const std::string& line) { lines.push_back(line); });
    KeyValueStore store;
    bool opened = store.open(path);
    store.setInt("lastLevelEN", 1);  // kept in memory only
    bool said = !lines.empty() && lines[0].find("cannot open") != std::string::npos &&
                lines[0].find("Permission denied") != std::string::npos;
    return !opened && said;
  }));
  chmod(path.c_str(), 0600);
  EXPECT_EQ(test_support::readWhole(path), before);
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
  KeyValueStore store;
  ASSERT_TRUE(store.open(path));
  EXPECT_EQ(store.getInt("lastLevelEN"), 31);
}

// Another process holds a write transaction: sets and transactions return at once, read back at
// once, and reach the file when it is free, together.
TEST(StoreFiles, ABusyStoreIsNeverWaitedForAndLosesNothing) {
  TempDir dir;
  std::string path = dir / "store.sqlite";
  KeyValueStore store;
  ASSERT_TRUE(store.open(path));
  store.setInt("lastLevelEN", 1);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  auto started = std::chrono::steady_clock::now();
  store.setInt("lastLevelEN", 2);
  KeyValueStore::Saved saved = store.transaction([&] {
    store.setString("gameDataEN_new", "{\"path\": \"levels/en/easy/level_3.json\"}");
    store.setInt("PlayerPendingCredit", 126);
  });
  store.setBool("sound", false);
  // The busy timeout once held each of these for 3 s.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
  EXPECT_EQ(saved, KeyValueStore::Saved::waiting);
  EXPECT_TRUE(store.isWaiting());
  EXPECT_EQ(store.getInt("lastLevelEN"), 2);
  EXPECT_EQ(store.getInt("PlayerPendingCredit"), 126);
  EXPECT_FALSE(store.commitWaiting());

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(store.commitWaiting());
  EXPECT_FALSE(store.isWaiting());
  KeyValueStore reader;
  ASSERT_TRUE(reader.open(path));
  EXPECT_EQ(reader.getInt("lastLevelEN"), 2);
  EXPECT_EQ(reader.getInt("PlayerPendingCredit"), 126);
  EXPECT_FALSE(reader.getBool("sound", true));
}

// A read-only store and one that is not open keep a transaction's sets for the session only, and
// say so: the caller must not take them for saved.
TEST(StoreFiles, ATransactionSaysWhenItsSetsAreNotSaved) {
  TempDir dir;
  std::string path = dir / "store.sqlite";
  storeWith(path, 4);
  chmod(path.c_str(), 0400);
  bool root = geteuid() == 0;
  EXPECT_TRUE(inChild([&] {
    const passwd* nobody = getpwnam("nobody");
    if (root && (!nobody || chmod(dir.path().c_str(), 0777) != 0 || chown(path.c_str(), 0, 0) != 0 ||
                 setuid(nobody->pw_uid) != 0))
      return false;
    KeyValueStore readOnly;
    readOnly.open(path);
    auto saved = readOnly.transaction([&] { readOnly.setInt("lastLevelEN", 5); });
    KeyValueStore none;
    auto inMemory = none.transaction([&] { none.setInt("lastLevelEN", 5); });
    return saved == KeyValueStore::Saved::notSaved && readOnly.getInt("lastLevelEN") == 5 &&
           inMemory == KeyValueStore::Saved::notSaved && none.getInt("lastLevelEN") == 5;
  }));
  chmod(path.c_str(), 0600);
  KeyValueStore store;
  ASSERT_TRUE(store.open(path));
  EXPECT_EQ(store.getInt("lastLevelEN"), 4);
  EXPECT_EQ(store.transaction([&] { store.setInt("lastLevelEN", 6); }), KeyValueStore::Saved::onDisk);
}

off_t sizeOf(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

// The quick exit (flush, then _exit without closing) and a stop between commits both leave at most
// an empty log: pages the store already holds never wait in a log a damaged byte could replay.
TEST(StoreFiles, NoLogOutlivesTheRunThatWroteIt) {
  TempDir dir;
  std::string path = dir / "store.sqlite";
  ASSERT_TRUE(inChild([&] {
    auto* store = new KeyValueStore;  // never closed, as the game leaves it
    if (!store->open(path)) return false;
    for (int level = 1; level <= 31; ++level) {
      store->setInt("lastLevelEN", level);
      store->setString("gameDataEN_new", std::string(600, static_cast<char>('a' + level % 26)));
    }
    store->flush();
    return true;
  }));
  EXPECT_LE(sizeOf(path + "-wal"), 0);

  // A run stopped without its flush: the next open takes the log in and empties it.
  ASSERT_TRUE(inChild([&] {
    auto* store = new KeyValueStore;
    if (!store->open(path)) return false;
    for (int i = 0; i < 40; ++i) store->setInt("IR_NumberOfLaunch", i);
    return true;
  }));
  EXPECT_GT(sizeOf(path + "-wal"), 0);
  KeyValueStore store;
  ASSERT_TRUE(store.open(path));
  EXPECT_EQ(sizeOf(path + "-wal"), 0);
  EXPECT_EQ(store.getInt("IR_NumberOfLaunch"), 39);
  EXPECT_EQ(store.getInt("lastLevelEN"), 31);
}

}  // namespace
