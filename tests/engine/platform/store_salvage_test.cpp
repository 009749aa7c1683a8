// The store after one flipped bit: seeded runs of 1,000 one-bit flips of a store that went through
// 30 levels, and of the log a stopped run left beside it. No flip crashes or hangs the open, none
// takes a second, and whenever SQLite itself still reads every row as it was, the store gives the
// game every row as it was: a harmless flip never costs the player's progress.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>

#include "engine/base/log.h"
#include "engine/platform/key_value_store.h"
#include "tests/engine/platform/temp_dir.h"

using engine::KeyValueStore;
using engine::testing::TempDir;
namespace fs = std::filesystem;

namespace {

using Rows = std::map<std::string, KeyValueStore::Value>;

constexpr int kFlips = 1000;

// The state of level n as the game screen saves it.
std::string levelState(int n) {
  return "{\n    \"path\": \"levels/en/easy/level_" + std::to_string(800 + n) +
         ".json\",\n    \"writtens\": [\n        \"HER\",\n        \"H\",\n        \"\"\n    ],\n"
         "    \"whites\": [\n        \"ERE\"\n    ],\n    \"users\": [\n        \"HER\"\n    ]\n}";
}

// The writes of 30 levels: each level's start, three words with their balance notes, a hint, the
// rating counters, and its completion.
void playThirtyLevels(KeyValueStore& store) {
  store.setBool("IS_LANGUAGE_SELECTED", true);
  store.setInt("SelectedLanguage", 0);
  for (int level = 1; level <= 30; ++level) {
    store.transaction([&] {
      store.setInt("lastLevelEN", level);
      store.setString("gameDataEN_new", levelState(level));
    });
    for (int word = 0; word < 4; ++word) {
      store.transaction([&] {
        store.setString("gameDataEN_new", levelState(level) + std::string(word, ' '));
        store.setInt("PlayerPendingCredit", 125 + level * 3 + word);
        store.setInt("PlayerPendingBase", 125 + level * 3 + word - 1);
      });
      store.transaction([&] {
        store.remove("PlayerPendingCredit");
        store.remove("PlayerPendingBase");
      });
    }
    store.setBool("levels/en/easy/level_" + std::to_string(800 + level) + ".jsonLEVEL", true);
    store.setInt("IR_SignificantEventCount", level);
    store.setString("gameDataEN_new", "{}");
  }
  store.transaction([&] {
    store.setInt("lastLevelEN", 31);
    store.setString("gameDataEN_new", levelState(31));
  });
  store.setInt("IR_NumberOfLaunch", 12);
}

// Every row as SQLite reads it on a connection of its own (no check first); false on any error.
bool readRows(const std::string& path, Rows& rows) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
  sqlite3_stmt* stmt = nullptr;
  ok = ok && sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &stmt, nullptr) == SQLITE_OK;
  int rc = SQLITE_ROW;
  while (ok && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_blob(stmt, 0)),
                    sqlite3_column_bytes(stmt, 0));
    if (sqlite3_column_type(stmt, 1) == SQLITE_INTEGER) {
      rows[key] = static_cast<long long>(sqlite3_column_int64(stmt, 1));
    } else {
      const char* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, 1));
      rows[key] = std::string(bytes ? bytes : "", sqlite3_column_bytes(stmt, 1));
    }
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return ok && rc == SQLITE_DONE;
}

// The rows as the game reads them through the store.
Rows readThrough(KeyValueStore& store, const Rows& keys) {
  Rows rows;
  for (const auto& [key, value] : keys) {
    if (std::holds_alternative<long long>(value)) {
      if (store.has(key)) rows[key] = static_cast<long long>(store.getInt(key, -99));
    } else {
      std::string missing("\x01missing");
      std::string s = store.getString(key, missing);
      if (s != missing) rows[key] = s;
    }
  }
  return rows;
}

void copyFiles(const std::string& from, const std::string& to) {
  for (const char* suffix : {"", "-wal"}) {
    fs::remove(to + suffix);
    if (fs::exists(from + suffix)) fs::copy_file(from + suffix, to + suffix);
  }
  fs::remove(to + "-shm");
}

void flipBit(const std::string& path, size_t bit) {
  std::string bytes = test_support::readWhole(path);
  bytes[bit / 8] = static_cast<char>(bytes[bit / 8] ^ (1 << (bit % 8)));
  test_support::writeWhole(path, bytes);
}

class StoreSalvage : public ::testing::Test {
 protected:
  // The store of 30 levels; with a stopped run, its last commits are still in the log.
  void makeStore(bool stopped) {
    original_ = dir_ / "original.sqlite";
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      auto* store = new KeyValueStore;  // never closed: the run ends as a kill would end it
      if (!store->open(original_)) _exit(1);
      playThirtyLevels(*store);
      if (!stopped) store->flush();
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string copy = dir_ / "reference.sqlite";
    copyFiles(original_, copy);
    ASSERT_TRUE(readRows(copy, rows_));
    ASSERT_EQ(std::get<long long>(rows_.at("lastLevelEN")), 31);
  }

  // Flips kFlips seeded bits of the file with suffix, one at a time, and opens each result.
  void flipAll(const char* suffix) {
    const unsigned seed = 20260423;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    engine::setLogToStderr(false);
    size_t bits = fs::file_size(original_ + suffix) * 8;
    ASSERT_GT(bits, 0u);
    int intact = 0, kept = 0;
    for (int i = 0; i < kFlips; ++i) {
      size_t bit = std::uniform_int_distribution<size_t>(0, bits - 1)(random);
      SCOPED_TRACE("flip of bit " + std::to_string(bit));
      std::string oracle = dir_ / "oracle.sqlite", played = dir_ / "played.sqlite";
      copyFiles(original_, oracle);
      flipBit(oracle + suffix, bit);
      copyFiles(oracle, played);
      Rows seen;
      bool whole = readRows(oracle, seen) && seen == rows_;
      for (const auto& entry : fs::directory_iterator(dir_.path()))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) fs::remove(entry.path());

      auto started = std::chrono::steady_clock::now();
      KeyValueStore store;
      store.open(played);
      Rows read = readThrough(store, rows_);
      ASSERT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
      if (!whole) continue;
      ++intact;
      EXPECT_EQ(read, rows_) << "rows that SQLite still reads were lost";
      kept += read == rows_;
    }
    engine::setLogToStderr(true);
    std::printf("%d flips: %d left every row readable, %d of those kept whole\n", kFlips, intact, kept);
  }

  TempDir dir_;
  std::string original_;
  Rows rows_;
};

TEST_F(StoreSalvage, OneBitFlipsOfTheStore) {
  makeStore(false);
  EXPECT_FALSE(fs::exists(original_ + "-wal") && fs::file_size(original_ + "-wal") > 0);
  flipAll("");
}

TEST_F(StoreSalvage, OneBitFlipsOfTheLogOfAStoppedRun) {
  makeStore(true);
  ASSERT_GT(fs::file_size(original_ + "-wal"), 0u);
  flipAll("-wal");
}

}  // namespace
