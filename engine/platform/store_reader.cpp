// Reading store files outside the store's own connection: through a read-only connection or from a
// copy of the bytes in memory, and row by row without the integrity check when salvaging.
#include "engine/platform/store_reader.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/files.h"

namespace engine::store_reader {
namespace {

constexpr int kReadOnly = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;

std::string columnText(sqlite3_stmt* stmt, int col) {
  const unsigned char* t = sqlite3_column_text(stmt, col);
  return std::string(t ? reinterpret_cast<const char*>(t) : "");
}

// Rows of kv in key order into out, up to the end or the first error; the last step's code.
int readRows(sqlite3* db, Values& out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &stmt, nullptr);
  while (stmt && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const char* key = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
    out[std::string(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)))] = valueAt(stmt, 1);
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Checks an open connection as the store's open does and reads every value.
int readAll(sqlite3* db, Values& out) {
  harden(db);
  bool empty = true;
  int rc = quickCheck(db);
  if (rc == SQLITE_OK) rc = checkSchema(db, empty);
  if (rc != SQLITE_OK || empty) return rc;
  return readRows(db, out);
}

// A connection on a copy of the file's bytes. A memory copy cannot use the write-ahead log, so
// its header is marked as a rollback-journal file.
int openCopy(const std::string& path, sqlite3*& db) {
  db = nullptr;
  std::string bytes;
  if (!readWhole(path, bytes, kAssetFileLimit)) return SQLITE_CANTOPEN;
  if (bytes.size() >= 100) bytes[18] = bytes[19] = 1;
  auto* image = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size() + 1));
  if (!image) return SQLITE_NOMEM;
  std::copy(bytes.begin(), bytes.end(), image);
  int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_free(image);
    return rc;
  }
  const auto size = static_cast<sqlite3_int64>(bytes.size());
  return sqlite3_deserialize(db, "main", image, size, size + 1, SQLITE_DESERIALIZE_FREEONCLOSE);
}

// True when kv is an ordinary table: a virtual one could hand reading to code of its module.
bool hasPlainTable(sqlite3* db) {
  sqlite3_stmt* stmt = nullptr;
  bool plain = false;
  if (sqlite3_prepare_v2(db, "SELECT type, sql FROM sqlite_schema WHERE name = 'kv'", -1, &stmt, nullptr) ==
          SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW) {
    std::string sql = columnText(stmt, 1);
    std::transform(sql.begin(), sql.end(), sql.begin(), [](unsigned char c) { return std::toupper(c); });
    plain = columnText(stmt, 0) == "table" && sql.find("VIRTUAL") == std::string::npos;
  }
  sqlite3_finalize(stmt);
  return plain;
}

Values salvageFrom(sqlite3* db) {
  Values rows;
  harden(db);
  if (hasPlainTable(db)) readRows(db, rows);
  return rows;
}

}  // namespace

void harden(sqlite3* db) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
}

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

int quickCheck(sqlite3* db) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) rc = columnText(stmt, 0) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
  }
  sqlite3_finalize(stmt);
  return rc;
}

// Anything beside our table (a trigger, an index, a column with another type affinity) could run
// code or change how values read.
int checkSchema(sqlite3* db, bool& empty) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_schema", -1, &stmt, nullptr);
  int rows = 0;
  bool ours = true;
  while (stmt && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    ++rows;
    ours = ours && columnText(stmt, 0) == "table" && columnText(stmt, 1) == "kv" &&
           columnText(stmt, 2) == kTableSql;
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

int readStoreFile(const std::string& path, bool readOnlyFirst, Values& out) {
  sqlite3* db = nullptr;
  int rc = SQLITE_CANTOPEN;
  if (readOnlyFirst) {
    rc = sqlite3_open_v2(path.c_str(), &db, kReadOnly, nullptr);
    if (rc == SQLITE_OK) rc = readAll(db, out);
    sqlite3_close(db);
    if (rc == SQLITE_OK) return rc;
    out.clear();
  }
  rc = openCopy(path, db);
  if (rc == SQLITE_OK) rc = readAll(db, out);
  sqlite3_close(db);
  if (rc != SQLITE_OK) out.clear();
  return rc;
}

// The read-only connection comes first: it also reads the log, which holds the newest rows when
// the game was stopped before a checkpoint.
Values salvage(const std::string& path) {
  sqlite3* db = nullptr;
  Values rows;
  if (sqlite3_open_v2(path.c_str(), &db, kReadOnly, nullptr) == SQLITE_OK) rows = salvageFrom(db);
  sqlite3_close(db);
  if (!rows.empty()) return rows;
  if (openCopy(path, db) == SQLITE_OK) rows = salvageFrom(db);
  sqlite3_close(db);
  return rows;
}

}  // namespace engine::store_reader
