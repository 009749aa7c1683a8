// Key-value store on SQLite. One table, key -> value with SQLite's dynamic typing: integers (bools
// as 0/1) and strings as blobs, so any bytes survive. WAL journal, autocommit, busy timeout.
#include "engine/platform/key_value_store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <ctime>

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"

namespace engine {
namespace {

// The one table, exactly as created; the schema check compares against this text.
constexpr const char* kTableSql = "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
// Our code for "a database, but not one of ours"; SQLite itself never returns it.
constexpr int kForeignSchema = SQLITE_FORMAT;

// Long enough to outlast another process's write, short enough not to freeze a frame for good.
constexpr int kBusyTimeoutMs = 3000;

bool pathExists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

// "<path>.corrupt-<unix time>", with a counter when two files are set aside in the same second.
std::string asideName(const std::string& path) {
  std::string base = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string name = base;
  for (int n = 2; pathExists(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

// Moves a broken store and its journals out of the way. The WAL must go too, or SQLite would replay
// the old pages into the fresh file.
bool setAside(const std::string& path, const char* reason) {
  std::string aside = asideName(path);
  if (std::rename(path.c_str(), aside.c_str()) != 0) {
    log("store: cannot move broken store %s aside", path.c_str());
    return false;
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::string from = path + suffix;
    if (pathExists(from)) std::rename(from.c_str(), (aside + suffix).c_str());
  }
  log("store: %s is not a usable store (%s); moved it to %s and started a fresh one", path.c_str(), reason,
      aside.c_str());
  return true;
}

const char* reasonOf(int rc) {
  return rc == kForeignSchema ? "not a store of this game" : sqlite3_errstr(rc);
}

// A side file that is not a regular file (a link, a folder) makes SQLite refuse the sound main file;
// only the side file goes: a real journal is never a link, and SQLite rebuilds the -shm.
void repairSideFiles(const std::string& path) {
  for (const char* suffix : {"-wal", "-shm"}) {
    std::string side = path + suffix;
    struct stat st {};
    if (lstat(side.c_str(), &st) != 0 || S_ISREG(st.st_mode)) continue;
    bool gone = S_ISDIR(st.st_mode) ? std::rename(side.c_str(), asideName(side).c_str()) == 0
                                    : ::unlink(side.c_str()) == 0;
    log("store: %s is not a regular file; %s", side.c_str(),
        gone ? "moved it out of the way" : "cannot remove it");
  }
}

// Errors that say the file itself is bad: not a database, damaged, not openable at all (a folder,
// no permission), or a database of some other program. Busy, full or I/O errors are not the file's
// fault, and setting a good store aside for them would look to the player like lost progress.
bool broken(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_CANTOPEN ||
         primary == SQLITE_ERROR || primary == kForeignSchema;
}

// A crafted file must not run code of its own: no triggers, no views, only innocuous functions.
void harden(sqlite3* db) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
}

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// PRAGMA quick_check answers with the single row "ok" when the file is sound.
int quickCheck(sqlite3* db) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(stmt);
    const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(stmt, 0) : nullptr;
    if (rc == SQLITE_ROW)
      rc = text && std::string(reinterpret_cast<const char*>(text)) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
  }
  sqlite3_finalize(stmt);
  return rc;
}

// Ours: nothing yet (a new file) or the one table exactly as we create it. Anything else (a
// trigger, an index, a column with another type affinity) could run code or change how values read.
int checkSchema(sqlite3* db, bool& empty) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_schema", -1, &stmt, nullptr);
  int rows = 0;
  bool ours = true;
  while (stmt && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    ++rows;
    auto text = [stmt](int col) {
      const unsigned char* t = sqlite3_column_text(stmt, col);
      return std::string(t ? reinterpret_cast<const char*>(t) : "");
    };
    ours = ours && text(0) == "table" && text(1) == "kv" && text(2) == kTableSql;
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE && rc != SQLITE_OK) return rc;
  empty = rows == 0;
  return ours && rows <= 1 ? SQLITE_OK : kForeignSchema;
}

KeyValueStore::Value valueAt(sqlite3_stmt* stmt, int col) {
  int type = sqlite3_column_type(stmt, col);
  if (type == SQLITE_INTEGER) return static_cast<long long>(sqlite3_column_int64(stmt, col));
  if (type == SQLITE_BLOB || type == SQLITE_TEXT) {
    const char* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, col));
    return std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(stmt, col)));
  }
  return std::monostate{};
}

// Checks an open connection as open() does and reads every value.
int readAll(sqlite3* db, std::map<std::string, KeyValueStore::Value>& out) {
  harden(db);
  bool empty = true;
  int rc = quickCheck(db);
  if (rc == SQLITE_OK) rc = checkSchema(db, empty);
  if (rc != SQLITE_OK || empty) return rc;
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &stmt, nullptr);
  while (stmt && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const char* key = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
    out[std::string(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)))] = valueAt(stmt, 1);
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The values of a store file that cannot be opened for writing (a full disk, a path too long for
// SQLite): through a read-only connection when the error was not the file's (it still sees the
// write-ahead log), else (or when that fails too) from a copy of its bytes in memory, which leaves
// no side files behind.
// SQLITE_OK with the values, a code saying why the file is unusable otherwise.
int readStoreFile(const std::string& path, bool readOnlyFirst,
                  std::map<std::string, KeyValueStore::Value>& out) {
  sqlite3* db = nullptr;
  int rc = SQLITE_CANTOPEN;
  if (readOnlyFirst) {
    rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) rc = readAll(db, out);
    sqlite3_close(db);
    if (rc == SQLITE_OK) return rc;
    out.clear();
  }
  std::string bytes;
  if (!readWhole(path, bytes, kAssetFileLimit)) return SQLITE_CANTOPEN;
  // A memory copy cannot use the write-ahead log: mark the header as a rollback-journal file.
  if (bytes.size() >= 100) bytes[18] = bytes[19] = 1;
  auto* image = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size() + 1));
  if (!image) return SQLITE_NOMEM;
  std::copy(bytes.begin(), bytes.end(), image);
  db = nullptr;
  rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) {
    const auto size = static_cast<sqlite3_int64>(bytes.size());
    rc = sqlite3_deserialize(db, "main", image, size, size + 1, SQLITE_DESERIALIZE_FREEONCLOSE);
  } else {
    sqlite3_free(image);
  }
  if (rc == SQLITE_OK) rc = readAll(db, out);
  sqlite3_close(db);
  if (rc != SQLITE_OK) out.clear();
  return rc;
}

}  // namespace

KeyValueStore& KeyValueStore::get() {
  static KeyValueStore store;
  return store;
}

KeyValueStore::~KeyValueStore() { closeFile(); }

bool KeyValueStore::open(const std::string& path) {
  std::lock_guard lock(mutex_);
  closeFile();
  memory_.clear();
  repairSideFiles(path);
  int rc = openFile(path);
  if (rc == SQLITE_OK) {
    path_ = path;
    return true;
  }
  closeFile();
  // Whether the file is to blame is decided on its contents, not on the error: a sound store that
  // merely cannot be written must never be set aside, or the player would see a first start.
  int fileRc = pathExists(path) ? readStoreFile(path, !broken(rc), memory_) : SQLITE_OK;
  if (fileRc == SQLITE_OK && pathExists(path)) {
    log("store: cannot write %s (%s); its values are read, but nothing new can be saved", path.c_str(),
        reasonOf(rc));
    return false;
  }
  if (broken(fileRc) && setAside(path, reasonOf(broken(rc) ? rc : fileRc))) {
    rc = openFile(path);
    if (rc == SQLITE_OK) {
      path_ = path;
      return true;
    }
    closeFile();
  }
  log("store: cannot open %s (%s); values are kept in memory only", path.c_str(), reasonOf(rc));
  return false;
}

int KeyValueStore::openFile(const std::string& path) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  if (rc == SQLITE_OK) harden(db_);
  if (rc == SQLITE_OK) rc = sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // Checked before anything is written, so a file that is set aside goes without journals of ours.
  if (rc == SQLITE_OK) rc = quickCheck(db_);
  bool empty = true;
  if (rc == SQLITE_OK) rc = checkSchema(db_, empty);
  if (rc == SQLITE_OK)
    rc = exec(db_, (std::string("PRAGMA journal_mode=") + platform::storeJournalMode()).c_str());
  // A read-only file keeps its rollback journal; it is still worth reading.
  if ((rc & 0xff) == SQLITE_READONLY) rc = SQLITE_OK;
  // NORMAL keeps every commit safe from a crash of the game; flush() syncs for power loss.
  if (rc == SQLITE_OK) rc = exec(db_, "PRAGMA synchronous=NORMAL");
  if (rc == SQLITE_OK && empty) rc = exec(db_, kTableSql);
  if (rc == SQLITE_OK && !prepare()) rc = sqlite3_errcode(db_);
  // Kept open: what it holds still reads, and each failed write is logged.
  if (rc == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1)
    log("store: %s is read-only; changes will not be saved", path.c_str());
  return rc;
}

bool KeyValueStore::prepare() {
  auto make = [this](const char* sql, sqlite3_stmt** stmt) {
    return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) == SQLITE_OK;
  };
  return make("SELECT value FROM kv WHERE key = ?1", &select_) &&
         make("INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = ?2",
              &upsert_) &&
         make("DELETE FROM kv WHERE key = ?1", &delete_);
}

void KeyValueStore::closeFile() {
  for (sqlite3_stmt** stmt : {&select_, &upsert_, &delete_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  path_.clear();
}

void KeyValueStore::close() {
  std::lock_guard lock(mutex_);
  closeFile();
  memory_.clear();
}

bool KeyValueStore::isOpen() const {
  std::lock_guard lock(mutex_);
  return db_ != nullptr;
}

void KeyValueStore::fail(const char* what, const std::string& key) {
  logOnce(format("store: cannot %s \"%s\" in %s: %s", what, key.c_str(), path_.c_str(), sqlite3_errmsg(db_)));
}

bool KeyValueStore::lookup(const std::string& key, Value& out) {
  if (!db_) {
    auto it = memory_.find(key);
    if (it == memory_.end()) return false;
    out = it->second;
    return true;
  }
  sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  int rc = sqlite3_step(select_);
  if (rc == SQLITE_ROW) {
    out = valueAt(select_, 0);
  } else if (rc != SQLITE_DONE) {
    fail("read", key);
  }
  // Reset at once: a statement left stepping holds a read transaction that blocks checkpoints.
  sqlite3_reset(select_);
  return rc == SQLITE_ROW;
}

void KeyValueStore::store(const std::string& key, const Value& value) {
  if (!db_) {
    memory_[key] = value;
    return;
  }
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const long long* n = std::get_if<long long>(&value)) {
    sqlite3_bind_int64(upsert_, 2, *n);
  } else {
    const std::string& s = std::get<std::string>(value);
    // A zero-length blob is bound with a non-null pointer so it stays a blob, not NULL.
    sqlite3_bind_blob(upsert_, 2, s.empty() ? "" : s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
  if (sqlite3_step(upsert_) != SQLITE_DONE) {
    fail("write", key);
  } else {
    committed("store " + key);
  }
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
}

bool KeyValueStore::getBool(const std::string& key, bool def) {
  std::lock_guard lock(mutex_);
  Value v;
  if (!lookup(key, v)) return def;
  const long long* n = std::get_if<long long>(&v);
  return n ? *n != 0 : def;
}

int KeyValueStore::getInt(const std::string& key, int def) {
  std::lock_guard lock(mutex_);
  Value v;
  if (!lookup(key, v)) return def;
  const long long* n = std::get_if<long long>(&v);
  return n && *n >= INT_MIN && *n <= INT_MAX ? static_cast<int>(*n) : def;
}

std::string KeyValueStore::getString(const std::string& key, std::string def) {
  std::lock_guard lock(mutex_);
  Value v;
  if (!lookup(key, v)) return def;
  std::string* s = std::get_if<std::string>(&v);
  return s ? std::move(*s) : def;
}

void KeyValueStore::setBool(const std::string& key, bool value) {
  std::lock_guard lock(mutex_);
  store(key, Value(value ? 1LL : 0LL));
}

void KeyValueStore::setInt(const std::string& key, int value) {
  std::lock_guard lock(mutex_);
  store(key, Value(static_cast<long long>(value)));
}

void KeyValueStore::setString(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  store(key, Value(value));
}

bool KeyValueStore::has(const std::string& key) {
  std::lock_guard lock(mutex_);
  Value v;
  return lookup(key, v);
}

void KeyValueStore::remove(const std::string& key) {
  std::lock_guard lock(mutex_);
  if (!db_) {
    memory_.erase(key);
    return;
  }
  sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (sqlite3_step(delete_) != SQLITE_DONE) {
    fail("remove", key);
  } else {
    committed("store remove " + key);
  }
  sqlite3_reset(delete_);
}

void KeyValueStore::committed(const std::string& what) {
  if (!inTransaction_) noteDurableWrite(what);
}

void KeyValueStore::transaction(const std::function<void()>& sets) {
  bool mine = false;  // a transaction inside another one joins it
  {
    std::lock_guard lock(mutex_);
    if (db_ && !inTransaction_) {
      mine = inTransaction_ = exec(db_, "BEGIN IMMEDIATE") == SQLITE_OK;
      if (!mine) fail("begin a transaction for", "");
    }
  }
  sets();
  if (!mine) return;
  std::lock_guard lock(mutex_);
  inTransaction_ = false;
  if (exec(db_, "COMMIT") == SQLITE_OK) {
    noteDurableWrite("store commit");
    return;
  }
  fail("commit", "");
  exec(db_, "ROLLBACK");
}

std::map<std::string, KeyValueStore::Value> KeyValueStore::entries() {
  std::lock_guard lock(mutex_);
  if (!db_) return memory_;
  std::map<std::string, Value> out;
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM kv", -1, &stmt, nullptr);
  while (stmt && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const char* key = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
    out[std::string(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)))] = valueAt(stmt, 1);
  }
  if (rc != SQLITE_DONE) fail("list the keys", "");
  sqlite3_finalize(stmt);
  return out;
}

void KeyValueStore::flush() {
  std::lock_guard lock(mutex_);
  if (!db_) return;
  // A checkpoint syncs the WAL to disk first; passive, so another process's readers are not waited for.
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY)
    logOnce(format("store: cannot flush %s: %s", path_.c_str(), sqlite3_errmsg(db_)));
}

}  // namespace engine
