// KeyValueStore: typed values and defaults, persistence across close/open and process restarts,
// sharing a file between connections, and recovery from a broken store file.
#include "engine/platform/key_value_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "engine/base/log.h"
#include "tests/engine/platform/temp_dir.h"

using engine::KeyValueStore;
using engine::testing::TempDir;

namespace {

// Collects log lines for the duration of a test, with the copy on stderr silenced.
struct LogCapture {
  std::vector<std::string> lines;
  int id = engine::addLogSink([this](const std::string& line) { lines.push_back(line); });
  LogCapture() { engine::setLogToStderr(false); }
  ~LogCapture() {
    engine::removeLogSink(id);
    engine::setLogToStderr(true);
  }
  bool contains(const std::string& text) const {
    for (const auto& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
};

// Store files that were set aside, by name (their side files go with them).
std::vector<std::string> setAside(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    std::string name = entry.path().filename().string();
    bool side = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
    if (name.rfind("store.sqlite.corrupt-", 0) == 0 && !side) names.push_back(name);
  }
  return names;
}

std::string readFile(const std::string& path) { return test_support::readWhole(path); }

// Writes a value of any SQLite type into the store file behind the store's back.
void rawSet(const std::string& path, const std::string& key, const std::string& sqlValue) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  std::string sql = "INSERT OR REPLACE INTO kv (key, value) VALUES ('" + key + "', " + sqlValue + ")";
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

struct TypeCase {
  const char* what;
  std::function<void(KeyValueStore&, const std::string&)> set;  // null: key left missing
  std::optional<bool> asBool;                                   // nullopt: the default comes back
  std::optional<int> asInt;
  std::optional<std::string> asString;
};

const std::string kBytes("a\0b\xff\x80\n", 6);

const TypeCase kTypeCases[] = {
    {"missing", nullptr, {}, {}, {}},
    {"bool true", [](auto& s, auto& k) { s.setBool(k, true); }, true, 1, {}},
    {"bool false", [](auto& s, auto& k) { s.setBool(k, false); }, false, 0, {}},
    {"int 42", [](auto& s, auto& k) { s.setInt(k, 42); }, true, 42, {}},
    {"int 0", [](auto& s, auto& k) { s.setInt(k, 0); }, false, 0, {}},
    {"int -5", [](auto& s, auto& k) { s.setInt(k, -5); }, true, -5, {}},
    {"int max", [](auto& s, auto& k) { s.setInt(k, INT_MAX); }, true, INT_MAX, {}},
    {"int min", [](auto& s, auto& k) { s.setInt(k, INT_MIN); }, true, INT_MIN, {}},
    {"string", [](auto& s, auto& k) { s.setString(k, "hello"); }, {}, {}, "hello"},
    {"empty string", [](auto& s, auto& k) { s.setString(k, ""); }, {}, {}, ""},
    {"digits string", [](auto& s, auto& k) { s.setString(k, "12"); }, {}, {}, "12"},
    {"string true", [](auto& s, auto& k) { s.setString(k, "true"); }, {}, {}, "true"},
    {"binary string", [](auto& s, auto& k) { s.setString(k, kBytes); }, {}, {}, kBytes},
    {"int then string", [](auto& s, auto& k) { s.setInt(k, 9), s.setString(k, "{}"); }, {}, {}, "{}"},
    {"string then int", [](auto& s, auto& k) { s.setString(k, "{}"), s.setInt(k, 9); }, true, 9, {}},
    {"set then removed", [](auto& s, auto& k) { s.setInt(k, 9), s.remove(k); }, {}, {}, {}},
};

// Every case with two different defaults, so a default coming back is told from a stored value.
void checkTypes(KeyValueStore& store) {
  int n = 0;
  for (const TypeCase& c : kTypeCases) {
    SCOPED_TRACE(c.what);
    std::string key = "key" + std::to_string(n++);
    if (c.set) c.set(store, key);
    for (bool def : {false, true}) EXPECT_EQ(store.getBool(key, def), c.asBool.value_or(def));
    for (int def : {0, 777}) EXPECT_EQ(store.getInt(key, def), c.asInt.value_or(def));
    for (const char* def : {"", "<default>"}) EXPECT_EQ(store.getString(key, def), c.asString.value_or(def));
    bool stored = c.asBool || c.asInt || c.asString;
    EXPECT_EQ(store.has(key), stored);
  }
}

TEST(KeyValueStore, TypesAndDefaultsInAFile) {
  TempDir dir;
  KeyValueStore store;
  ASSERT_TRUE(store.open(dir / "store.sqlite"));
  EXPECT_TRUE(store.isOpen());
  checkTypes(store);
}

TEST(KeyValueStore, TypesAndDefaultsInMemoryWhenNothingIsOpen) {
  KeyValueStore store;
  EXPECT_FALSE(store.isOpen());
  EXPECT_EQ(store.getInt("SelectedLanguage", 3), 3);
  checkTypes(store);
  store.close();
  EXPECT_FALSE(store.has("key1"));
}

TEST(KeyValueStore, ValuesOfForeignTypesOrSizesReadAsDefaults) {
  TempDir dir;
  std::string path = dir / "store.sqlite";
  KeyValueStore store;
  ASSERT_TRUE(store.open(path));
  rawSet(path, "big", "5000000000");
  rawSet(path, "negbig", "-5000000000");
  rawSet(path, "real", "1.5");
  rawSet(path, "null", "NULL");
  rawSet(path, "text", "'plain text'");

  EXPECT_EQ(store.getInt("big", 7), 7);
  EXPECT_EQ(store.getInt("negbig", 7), 7);
  EXPECT_TRUE(store.getBool("big"));
  for (const char* key : {"real", "null"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(store.has(key));
    EXPECT_EQ(store.getInt(key, 7), 7);
    EXPECT_TRUE(store.getBool(key, true));
    EXPECT_EQ(store.getString(key, "d"), "d");
  }
  EXPECT_EQ(store.getString("text"), "plain text");
}

TEST(KeyValueStore, ValuesSurviveCloseAndOpen) {
  TempDir dir;
  std::string path = dir / "store.sqlite";
  {
    KeyValueStore store;
    ASSERT_TRUE(store.open(path));
    store.setBool("IS_LANGUAGE_SELECTED", true);
    store.setInt("lastLevelEN", 12);
    store.setString("gameDataEN_new", kBytes);
    store.flush();
    store.close();
    EXPECT_EQ(store.getInt("lastLevelEN", -1), -1);
  }
  KeyValueStore store;
  ASSERT_TRUE(store.open(path));
  EXPECT_TRUE(store.getBool("IS_LANGUAGE_SELECTED"));
  EXPECT_EQ(store.getInt("lastLevelEN"), 12);
  EXPECT_EQ(store.getString("gameDataEN_new"), kBytes);
}

TEST(KeyValueStore, ValuesSurviveAProcessThatExitsWithoutClosing) {
  TempDir dir;
  std::string path = dir / "store.sqlite";
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The child never closes the store: each set must already be committed when it returns.
    KeyValueStore* child = new KeyValueStore;
    bool ok = child->open(path);
    child->setInt("lastLevel", 31);
    child->setString("gameData_new", "{\"a\":1}");
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  KeyValueStore store;
  ASSERT_TRUE(store.open(path));
  EXPECT_EQ(store.getInt("lastLevel"), 31);
  EXPECT_EQ(store.getString("gameData_new"), "{\"a\":1}");
}

TEST(KeyValueStore, TwoConnectionsShareOneFile) {
  TempDir dir;
  KeyValueStore a, b;
  ASSERT_TRUE(a.open(dir / "store.sqlite"));
  ASSERT_TRUE(b.open(dir / "store.sqlite"));
  for (int i = 0; i < 50; ++i) {
    a.setInt("counter", i);
    ASSERT_EQ(b.getInt("counter", -1), i);
    b.setString("echo", std::to_string(i));
    ASSERT_EQ(a.getString("echo"), std::to_string(i));
  }
}

struct BrokenCase {
  const char* what;
  std::function<void(const std::string& path)> spoil;
  bool setAside;
};

// A real store whose table page is overwritten: the header is fine, the check at open is not.
void clobberTablePage(const std::string& path) {
  {
    KeyValueStore store;
    ASSERT_TRUE(store.open(path));
    for (int i = 0; i < 20; ++i) store.setString(engine::format("k%d", i), std::string(100, 'x'));
  }
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(4096);
  f << std::string(4096, '\x5a');
}

// A store file made by some other program, or crafted: the SQL runs on a fresh file.
std::function<void(const std::string&)> madeWith(std::string sql) {
  return [sql](const std::string& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  };
}

const char* const kOurTable = "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";

const BrokenCase kBrokenCases[] = {
    {"an endless trigger",
     madeWith(std::string(kOurTable) +
              "CREATE TRIGGER t BEFORE INSERT ON kv BEGIN SELECT count(*) FROM (WITH RECURSIVE c(x) AS "
              "(SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c); END;"),
     true},
    {"text affinity for values",
     madeWith("CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value TEXT) WITHOUT ROWID;"), true},
    {"a table of another program", madeWith("CREATE TABLE settings (name, value);"), true},
    {"a view beside ours", madeWith(std::string(kOurTable) + "CREATE VIEW v AS SELECT * FROM kv;"), true},
    {"garbage bytes", [](const std::string& p) { std::ofstream(p) << std::string(3000, '\x7f') << "junk"; },
     true},
    {"damaged table page", clobberTablePage, true},
    {"a directory", [](const std::string& p) { std::filesystem::create_directories(p + "/inside"); }, true},
    {"an empty file", [](const std::string& p) { std::ofstream{p}; }, false},
};

TEST(KeyValueStore, BrokenFileIsSetAsideAndAFreshStoreWorks) {
  for (const BrokenCase& c : kBrokenCases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    std::string path = dir / "store.sqlite";
    c.spoil(path);
    std::string before = std::filesystem::is_regular_file(path) ? readFile(path) : "";

    LogCapture logs;
    KeyValueStore store;
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.getString("k1", "fresh"), "fresh");
    store.setInt("credit", 125);
    EXPECT_EQ(store.getInt("credit"), 125);

    std::vector<std::string> aside = setAside(dir);
    ASSERT_EQ(aside.size(), c.setAside ? 1u : 0u);
    EXPECT_EQ(logs.contains("store: "), c.setAside);
    if (c.setAside && !before.empty()) {
      EXPECT_EQ(readFile(dir / aside[0]), before);
    }

    store.close();
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.getInt("credit"), 125);
  }
}

TEST(KeyValueStore, UnopenableStoreKeepsValuesInMemory) {
  TempDir dir;
  LogCapture logs;
  KeyValueStore store;
  EXPECT_FALSE(store.open(dir / "no/such/folder/store.sqlite"));
  EXPECT_FALSE(store.isOpen());
  EXPECT_TRUE(logs.contains("store: cannot open"));
  store.setInt("credit", 5);
  EXPECT_EQ(store.getInt("credit"), 5);
  EXPECT_TRUE(setAside(dir).empty());
}

// A -wal or -shm that is not a regular file is removed (or moved away); the sound store keeps its values.
TEST(KeyValueStore, ABadSideFileLeavesTheStoreWhole) {
  struct Case {
    const char* what;
    const char* suffix;
    bool folder;
  };
  const Case cases[] = {{"shm link", "-shm", false},
                        {"shm folder", "-shm", true},
                        {"wal link", "-wal", false},
                        {"wal folder", "-wal", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    std::string path = dir / "store.sqlite";
    {
      KeyValueStore store;
      ASSERT_TRUE(store.open(path));
      store.setInt("credit", 640);
    }
    std::string side = path + c.suffix;
    std::filesystem::remove(side);
    if (c.folder) {
      std::filesystem::create_directories(side + "/inside");
    } else {
      std::filesystem::create_symlink(dir / "elsewhere", side);
    }
    LogCapture logs;
    KeyValueStore store;
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.getInt("credit"), 640);
    EXPECT_TRUE(setAside(dir).empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere"));
  }
}

// A sound store that cannot be opened for writing (here: a path past SQLite's length limit, as a
// full disk also does) is read, never set aside, and says that nothing new is saved.
TEST(KeyValueStore, ASoundStoreThatCannotBeWrittenIsStillRead) {
  TempDir dir;
  std::string deep = dir.path();
  while (deep.size() < 700) deep += "/" + std::string(60, 'd');
  std::filesystem::create_directories(deep);
  {
    KeyValueStore store;
    ASSERT_TRUE(store.open(dir / "store.sqlite"));
    store.setInt("credit", 640);
    store.setString("gameDataEN_new", "{\"path\": \"levels/en/easy/level_3.json\"}");
  }
  std::filesystem::rename(dir / "store.sqlite", deep + "/store.sqlite");
  LogCapture logs;
  KeyValueStore store;
  EXPECT_FALSE(store.open(deep + "/store.sqlite"));
  EXPECT_TRUE(logs.contains("nothing new can be saved")) << (logs.lines.empty() ? "" : logs.lines[0]);
  EXPECT_EQ(store.getInt("credit"), 640);
  EXPECT_EQ(store.getString("gameDataEN_new"), "{\"path\": \"levels/en/easy/level_3.json\"}");
  store.setInt("credit", 700);  // kept for the session
  EXPECT_EQ(store.getInt("credit"), 700);
  std::filesystem::rename(deep + "/store.sqlite", dir / "store.sqlite");
  KeyValueStore again;
  ASSERT_TRUE(again.open(dir / "store.sqlite"));
  EXPECT_EQ(again.getInt("credit"), 640);
}

// A full disk, made with a file size limit in a child process: the store cannot start its journal
// files, and the values are read all the same instead of a first start being shown.
TEST(KeyValueStore, AFullDiskStillReadsTheStore) {
  TempDir dir;
  std::string path = dir / "store.sqlite";
  {
    KeyValueStore store;
    ASSERT_TRUE(store.open(path));
    store.setInt("credit", 640);
  }
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{0, 0};
    setrlimit(RLIMIT_FSIZE, &limit);
    engine::setLogToStderr(false);
    KeyValueStore* child = new KeyValueStore;
    bool opened = child->open(path);
    _exit(!opened && child->getInt("credit") == 640 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(setAside(dir).empty());
  KeyValueStore store;
  ASSERT_TRUE(store.open(path));
  EXPECT_EQ(store.getInt("credit"), 640);
}

TEST(KeyValueStore, ATransactionCommitsItsSetsTogether) {
  TempDir dir;
  KeyValueStore store;
  ASSERT_TRUE(store.open(dir / "store.sqlite"));
  store.transaction([&] {
    store.setInt("counter", 4);
    store.transaction([&] { store.setString("state", "level 4"); });  // joins the outer one
    store.remove("old");
  });
  KeyValueStore other;
  ASSERT_TRUE(other.open(dir / "store.sqlite"));
  EXPECT_EQ(other.getInt("counter"), 4);
  EXPECT_EQ(other.getString("state"), "level 4");
}

}  // namespace

namespace {

// A store of 200 rows of which 150 were deleted: its free pages are on the freelist.
void storeWithFreePages(const std::string& path) {
  KeyValueStore store;
  ASSERT_TRUE(store.open(path));
  store.transaction([&] {
    for (int i = 0; i < 200; ++i) store.setString(engine::format("k%03d", i), std::string(1000, 'x'));
  });
  store.transaction([&] {
    for (int i = 50; i < 200; ++i) store.remove(engine::format("k%03d", i));
  });
  store.setInt("lastLevelEN", 31);
  store.flush();
}

// Adds one to the big-endian number of width bytes at offset.
void bump(const std::string& path, std::streamoff offset, int width) {
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  unsigned char bytes[4] = {};
  f.seekg(offset);
  f.read(reinterpret_cast<char*>(bytes), width);
  for (int i = width - 1; i >= 0 && ++bytes[i] == 0; --i) {
  }
  f.seekp(offset);
  f.write(reinterpret_cast<const char*>(bytes), width);
}

// One harmless wrong number fails the check while every row still reads: the rows go into a fresh
// store, the damaged file is kept aside, and the store says it was repaired (the game tells the
// player). Nothing is lost.
TEST(KeyValueStore, ADamagedStoreKeepsEveryRowThatStillReads) {
  struct Case {
    const char* what;
    std::streamoff offset;
    int width;
  };
  const Case cases[] = {{"the freelist count off by one", 36, 4},
                        {"a page's count of fragmented bytes", 4096 + 7, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    std::string path = dir / "store.sqlite";
    storeWithFreePages(path);
    bump(path, c.offset, c.width);
    LogCapture logs;
    KeyValueStore store;
    ASSERT_TRUE(store.open(path));
    EXPECT_TRUE(store.wasRepaired());
    EXPECT_EQ(store.getInt("lastLevelEN"), 31);
    EXPECT_EQ(store.getString("k049"), std::string(1000, 'x'));
    EXPECT_FALSE(store.has("k050"));
    EXPECT_EQ(setAside(dir).size(), 1u);
    EXPECT_TRUE(logs.contains("was damaged")) << (logs.lines.empty() ? "" : logs.lines.back());
    store.close();
    ASSERT_TRUE(store.open(path));
    EXPECT_FALSE(store.wasRepaired());
    EXPECT_EQ(store.getInt("lastLevelEN"), 31);
  }
}

}  // namespace
