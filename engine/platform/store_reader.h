// How the key-value store reads a file it has not opened for writing: the checks that decide whether
// a file is a store of ours, the values of one that cannot be written, and the rows that can still
// be read out of a damaged one. Engine-internal; only key_value_store.cpp includes it.
#pragma once

#include <sqlite3.h>

#include <map>
#include <string>

#include "engine/platform/key_value_store.h"

namespace engine::store_reader {

using Values = std::map<std::string, KeyValueStore::Value>;

// The one table, exactly as created; the schema check compares against this text.
inline constexpr const char* kTableSql =
    "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
// Our code for "a database, but not one of ours"; SQLite itself never returns it.
inline constexpr int kForeignSchema = SQLITE_FORMAT;

// No triggers, no views, only innocuous functions: a crafted file runs no code of its own.
void harden(sqlite3* db);
// sqlite3_exec without callbacks.
int exec(sqlite3* db, const char* sql);
// SQLITE_OK when PRAGMA quick_check answers "ok", SQLITE_CORRUPT when it finds damage.
int quickCheck(sqlite3* db);
// SQLITE_OK when the file holds nothing (empty set) or exactly our one table; kForeignSchema else.
int checkSchema(sqlite3* db, bool& empty);
// The value in column col of a stepped statement.
KeyValueStore::Value valueAt(sqlite3_stmt* stmt, int col);
// The values of a sound store file that cannot be opened for writing: SQLITE_OK with the values, or
// a code saying why the file is unusable. readOnlyFirst tries a read-only connection (which sees the
// log) before a copy of the file's bytes in memory (which leaves no side files behind).
int readStoreFile(const std::string& path, bool readOnlyFirst, Values& out);
// Every row of a damaged or unchecked store that still reads, in key order, up to the first page
// that does not; a file that is not a database, or has no ordinary table "kv", gives none.
Values salvage(const std::string& path);

}  // namespace engine::store_reader
