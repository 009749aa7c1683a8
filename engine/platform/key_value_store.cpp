// Key-value store on SQLite. One table, key -> value with SQLite's dynamic typing: integers (bools
// as 0/1) and strings as blobs, so any bytes survive. WAL journal, autocommit; a busy file is
// never waited for on a frame: what it refuses waits in memory and is committed later.
#include "engine/platform/key_value_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <climits>

#include "engine/base/log.h"
#include "engine/platform/deferred_write.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/platform/store_file.h"
#include "engine/platform/store_reader.h"

namespace engine {
namespace {

using store_reader::exec;
using store_reader::kForeignSchema;

// Reads meet a busy file only in rare moments of a write-ahead log (another connection's recovery).
constexpr int kReadWaitMs = 200;
// Leaving the process (or closing) may wait for another process a little: it is no frame.
constexpr int kFlushWaitMs = 2000;
// A log this many pages long is copied into the store and emptied at once.
constexpr int kLogPageLimit = 256;

const char* reasonOf(int rc) {
  return rc == kForeignSchema ? "not a store of this game" : sqlite3_errstr(rc);
}

// Errors that say the file itself is bad: not a database, damaged, not openable at all (a folder,
// no permission), or a database of some other program. Busy, full or I/O errors are not the file's
// fault, and setting a good store aside for them would look to the player like lost progress.
bool broken(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_CANTOPEN ||
         primary == SQLITE_ERROR || primary == kForeignSchema;
}

// Errors that pass: another process's write transaction, a full disk, a failing write.
bool passing(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_FULL ||
         primary == SQLITE_IOERR;
}

// The keys of a commit for the write-point report, removals marked with '-'.
template <typename Sets>
std::string describe(const Sets& sets) {
  std::string text = "store commit";
  for (const auto& [key, value] : sets) text += (value ? " " : " -") + key;
  return text;
}

// Instead of SQLite's automatic checkpoint, which leaves the log at its full length: a log that
// stays behind (a kill, the quick exit) holds pages the store already has, and a damaged byte in it
// would bring old pages back.
int onLogWritten(void*, sqlite3* db, const char*, int pages) {
  if (pages >= kLogPageLimit)
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  return SQLITE_OK;
}

}  // namespace

KeyValueStore& KeyValueStore::get() {
  static KeyValueStore store;
  return store;
}

KeyValueStore::~KeyValueStore() { close(); }

bool KeyValueStore::open(const std::string& path) {
  if (isOpen()) close();
  std::lock_guard lock(mutex_);
  closeFile();
  memory_.clear();
  repaired_ = false;
  std::string error;
  if (store_file::prepare(path, error) == store_file::Ready::unreadable) {
    // Not the file's fault: it may be whole, and it stays as it is for a run that can read it.
    log("store: cannot open %s (%s); it is left as it is, and values are kept in memory only", path.c_str(),
        error.c_str());
    return false;
  }
  int rc = openFile(path);
  if (rc == SQLITE_OK) {
    path_ = path;
    checkpoint();  // a log left by a run that was stopped is not kept into this one
    return true;
  }
  closeFile();
  // Whether the file is to blame is decided on its contents, not on the error: a sound store that
  // merely cannot be written must never be set aside, or the player would see a first start.
  bool there = store_file::exists(path);
  int fileRc = there ? store_reader::readStoreFile(path, !broken(rc), memory_) : SQLITE_OK;
  if (fileRc == SQLITE_OK && there) {
    log("store: cannot write %s (%s); its values are read, but nothing new can be saved", path.c_str(),
        reasonOf(rc));
    return false;
  }
  if (broken(fileRc) && rebuild(path, broken(rc) ? rc : fileRc)) return true;
  log("store: cannot open %s (%s); values are kept in memory only", path.c_str(), reasonOf(rc));
  return false;
}

// The rows that still read go into a fresh store; the damaged file is kept aside for a closer look.
bool KeyValueStore::rebuild(const std::string& path, int reason) {
  store_reader::Values rows = store_reader::salvage(path);
  std::string aside = store_file::setAside(path);
  if (aside.empty()) {
    log("store: cannot move broken store %s aside", path.c_str());
    return false;
  }
  std::string error;
  store_file::prepare(path, error);
  if (openFile(path) != SQLITE_OK) {
    closeFile();
    return false;
  }
  path_ = path;
  if (rows.empty()) {
    log("store: %s is not a usable store (%s); moved it to %s and started a fresh one", path.c_str(),
        reasonOf(reason), aside.c_str());
    return true;
  }
  int rc = exec(db_, "BEGIN IMMEDIATE");
  for (const auto& [key, value] : rows)
    if (rc == SQLITE_OK) rc = write(key, value);
  if (rc == SQLITE_OK) rc = exec(db_, "COMMIT");
  if (rc != SQLITE_OK) {
    exec(db_, "ROLLBACK");
    log("store: cannot keep the values of the damaged store %s: %s", path.c_str(), sqlite3_errmsg(db_));
    return true;
  }
  noteDurableWrite("store commit (repaired)");
  repaired_ = true;
  log("store: %s was damaged (%s); kept the %zu values that still read in a fresh store and moved the "
      "damaged file to %s",
      path.c_str(), reasonOf(reason), rows.size(), aside.c_str());
  return true;
}

int KeyValueStore::openFile(const std::string& path) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
  int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  if (rc == SQLITE_OK) store_reader::harden(db_);
  if (rc == SQLITE_OK) rc = sqlite3_busy_handler(db_, &KeyValueStore::onBusy, this);
  // Checked before anything is written, so a file that is set aside goes without journals of ours.
  if (rc == SQLITE_OK) rc = store_reader::quickCheck(db_);
  bool empty = true;
  if (rc == SQLITE_OK) rc = store_reader::checkSchema(db_, empty);
  if (rc == SQLITE_OK)
    rc = exec(db_, (std::string("PRAGMA journal_mode=") + platform::storeJournalMode()).c_str());
  // A read-only file keeps its rollback journal; it is still worth reading.
  if ((rc & 0xff) == SQLITE_READONLY) rc = SQLITE_OK;
  // NORMAL keeps every commit safe from a crash of the game; flush() syncs for power loss.
  if (rc == SQLITE_OK) rc = exec(db_, "PRAGMA synchronous=NORMAL");
  if (rc == SQLITE_OK && empty) rc = exec(db_, store_reader::kTableSql);
  if (rc == SQLITE_OK && !prepare()) rc = sqlite3_errcode(db_);
  if (rc == SQLITE_OK) sqlite3_wal_hook(db_, onLogWritten, nullptr);
  // Kept open: what it holds still reads, and what is set is kept for the session.
  readOnly_ = rc == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1;
  if (readOnly_) log("store: %s is read-only; changes will not be saved", path.c_str());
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
  readOnly_ = false;
  waiting_.clear();
  unsaved_.clear();
}

void KeyValueStore::close() {
  flush();
  std::lock_guard lock(mutex_);
  closeFile();
  memory_.clear();
}

bool KeyValueStore::isOpen() const {
  std::lock_guard lock(mutex_);
  return db_ != nullptr;
}

bool KeyValueStore::wasRepaired() const {
  std::lock_guard lock(mutex_);
  return repaired_;
}

int KeyValueStore::onBusy(void* self, int count) {
  if (count >= static_cast<KeyValueStore*>(self)->busyWaitMs_) return 0;
  ::usleep(1000);
  return 1;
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
  // What the file has not taken yet is newer than what it holds (a transaction's own sets newest).
  for (const Sets* sets : {inTransaction_ ? &transactionSets_ : nullptr, &waiting_, &unsaved_}) {
    if (!sets) continue;
    auto it = sets->find(key);
    if (it == sets->end()) continue;
    if (it->second) out = *it->second;
    return it->second.has_value();
  }
  sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  busyWaitMs_ = kReadWaitMs;
  int rc = sqlite3_step(select_);
  busyWaitMs_ = 0;
  if (rc == SQLITE_ROW) {
    out = store_reader::valueAt(select_, 0);
  } else if (rc != SQLITE_DONE) {
    fail("read", key);
  }
  // Reset at once: a statement left stepping holds a read transaction that blocks checkpoints.
  sqlite3_reset(select_);
  return rc == SQLITE_ROW;
}

int KeyValueStore::write(const std::string& key, const std::optional<Value>& value) {
  sqlite3_stmt* stmt = value ? upsert_ : delete_;
  sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  const long long* n = value ? std::get_if<long long>(&*value) : nullptr;
  const std::string* s = value ? std::get_if<std::string>(&*value) : nullptr;
  if (n) sqlite3_bind_int64(stmt, 2, *n);
  // A zero-length blob is bound with a non-null pointer so it stays a blob, not NULL.
  if (s) sqlite3_bind_blob(stmt, 2, s->empty() ? "" : s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void KeyValueStore::store(const std::string& key, const std::optional<Value>& value) {
  if (!db_) {
    if (value) {
      memory_[key] = *value;
    } else {
      memory_.erase(key);
    }
    return;
  }
  if (inTransaction_) {
    transactionSets_[key] = value;
    if (direct_ && transactionRc_ == SQLITE_OK) transactionRc_ = write(key, value);
    return;
  }
  if (readOnly_) {
    unsaved_[key] = value;
    return;
  }
  // Behind sets that wait, so a newer value is never overwritten by an older one committed later.
  if (!waiting_.empty()) {
    waiting_[key] = value;
    commitWaitingLocked();
    return;
  }
  int rc = write(key, value);
  if (rc == SQLITE_OK) {
    unsaved_.erase(key);
    noteDurableWrite((value ? "store " : "store remove ") + key);
  } else if (passing(rc)) {
    waiting_[key] = value;
    waitLater();
  } else {
    fail(value ? "write" : "remove", key);
    unsaved_[key] = value;
  }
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
  store(key, std::nullopt);
}

KeyValueStore::Saved KeyValueStore::transaction(const std::function<void()>& sets) {
  {
    std::unique_lock lock(mutex_);
    if (inTransaction_) {
      // Joins the outer one, which alone commits.
      lock.unlock();
      sets();
      return Saved::waiting;
    }
    inTransaction_ = true;
    transactionSets_.clear();
    transactionRc_ = SQLITE_OK;
    collecting_ = db_ && !readOnly_ && !waiting_.empty();
    direct_ = db_ && !readOnly_ && !collecting_;
    if (direct_) {
      int rc = exec(db_, "BEGIN IMMEDIATE");
      direct_ = rc == SQLITE_OK;
      collecting_ = passing(rc);
      if (!direct_ && !collecting_) fail("begin a transaction for", "");
    }
  }
  sets();
  std::lock_guard lock(mutex_);
  return finishTransaction();
}

KeyValueStore::Saved KeyValueStore::finishTransaction() {
  inTransaction_ = false;
  Sets sets = std::move(transactionSets_);
  transactionSets_.clear();
  if (!db_) return Saved::notSaved;
  if (direct_) {
    int rc = transactionRc_ == SQLITE_OK ? exec(db_, "COMMIT") : transactionRc_;
    if (rc == SQLITE_OK) {
      for (const auto& entry : sets) unsaved_.erase(entry.first);
      noteDurableWrite(describe(sets));
      return Saved::onDisk;
    }
    exec(db_, "ROLLBACK");
    collecting_ = passing(rc);
    if (!collecting_) fail("commit", describe(sets));
  }
  if (!collecting_) {
    for (auto& [key, value] : sets) unsaved_[key] = std::move(value);
    return Saved::notSaved;
  }
  for (auto& [key, value] : sets) waiting_[key] = std::move(value);
  if (commitWaitingLocked()) return Saved::onDisk;
  waitLater();
  return Saved::waiting;
}

bool KeyValueStore::isWaiting() const {
  std::lock_guard lock(mutex_);
  return !waiting_.empty();
}

bool KeyValueStore::commitWaiting() {
  std::lock_guard lock(mutex_);
  return commitWaitingLocked();
}

bool KeyValueStore::commitWaitingLocked() {
  if (waiting_.empty() || !db_) return true;
  int rc = exec(db_, "BEGIN IMMEDIATE");
  for (const auto& [key, value] : waiting_)
    if (rc == SQLITE_OK) rc = write(key, value);
  if (rc == SQLITE_OK) rc = exec(db_, "COMMIT");
  if (rc != SQLITE_OK) {
    if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
    logOnce(format("store: %s is busy (%s); changes wait and are saved as soon as it is free", path_.c_str(),
                   sqlite3_errstr(rc)));
    return false;
  }
  for (const auto& entry : waiting_) unsaved_.erase(entry.first);
  noteDurableWrite(describe(waiting_));
  waiting_.clear();
  return true;
}

// Only the process-wide store is tried again by the frame: a store of a test or a tool may be gone.
void KeyValueStore::waitLater() {
  if (this != &get()) return;
  deferred_write::requestUntilDone("store", [] { return get().commitWaiting(); });
}

void KeyValueStore::checkpoint() {
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY)
    logOnce(format("store: cannot flush %s: %s", path_.c_str(), sqlite3_errmsg(db_)));
}

std::map<std::string, KeyValueStore::Value> KeyValueStore::entries() {
  std::lock_guard lock(mutex_);
  if (!db_) return memory_;
  std::map<std::string, Value> out;
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM kv", -1, &stmt, nullptr);
  while (stmt && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const char* key = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
    out[std::string(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)))] =
        store_reader::valueAt(stmt, 1);
  }
  if (rc != SQLITE_DONE) fail("list the keys", "");
  sqlite3_finalize(stmt);
  // What the file has not taken yet, as lookup reads it: the newest last.
  for (const Sets* sets : {&unsaved_, &waiting_, inTransaction_ ? &transactionSets_ : nullptr}) {
    if (!sets) continue;
    for (const auto& [k, v] : *sets) {
      if (v)
        out[k] = *v;
      else
        out.erase(k);
    }
  }
  return out;
}

void KeyValueStore::flush() {
  std::lock_guard lock(mutex_);
  if (!db_) return;
  busyWaitMs_ = kFlushWaitMs;
  commitWaitingLocked();
  // A full checkpoint syncs the log, copies it into the store, syncs that and empties the log.
  checkpoint();
  busyWaitMs_ = 0;
}

}  // namespace engine
