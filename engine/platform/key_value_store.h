// The persistent key-value store: typed values (bool, int, string) in one SQLite file, each set
// committed at once (or several together). A corrupt file, or one that is not ours, is set aside
// so the game starts with defaults; a sound one that cannot be written is still read.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
 public:
  // The process-wide store the game uses.
  static KeyValueStore& get();

  // A stored value; monostate: a value of a type this store never writes (a real, a NULL).
  using Value = std::variant<std::monostate, long long, std::string>;

  // A store of its own (a second connection to a file, for tools and tests); nothing open yet.
  KeyValueStore() = default;
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // Opens (or creates) the store file; false when it cannot, and the store keeps values in memory,
  // starting from the file's values when the file is sound but cannot be written.
  bool open(const std::string& path);
  // Closes the file; later sets are kept in memory only.
  void close();
  // True while a file is open.
  bool isOpen() const;

  // The bool at key: an integer is true when non-zero; def when missing or of another type.
  bool getBool(const std::string& key, bool def = false);
  // The integer at key; def when missing, of another type or beyond 32 bits.
  int getInt(const std::string& key, int def = 0);
  // The string at key (any bytes); def when missing or of another type.
  std::string getString(const std::string& key, std::string def = "");
  // Stores a bool as the integer 0 or 1.
  void setBool(const std::string& key, bool value);
  // Stores an integer.
  void setInt(const std::string& key, int value);
  // Stores a string of any bytes, NUL included.
  void setString(const std::string& key, const std::string& value);
  // True when key holds a value of any type.
  bool has(const std::string& key);
  // Deletes key; nothing happens when it is missing.
  void remove(const std::string& key);
  // Runs sets (calls of the setters above) as one commit: after a crash either all of them are
  // stored or none. Only the main thread writes, so no other thread's sets join it.
  void transaction(const std::function<void()>& sets);
  // Every stored key with its value (a copy of the whole store, for saving progress to a file).
  std::map<std::string, Value> entries();
  // Makes every committed set durable on disk (sets are already committed when they return).
  void flush();

 private:
  int openFile(const std::string& path);
  void committed(const std::string& what);
  bool prepare();
  void closeFile();
  bool lookup(const std::string& key, Value& out);
  void store(const std::string& key, const Value& value);
  void fail(const char* what, const std::string& key);

  mutable std::mutex mutex_;  // services may read settings from their own threads
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  std::string path_;
  bool inTransaction_ = false;
  std::map<std::string, Value> memory_;  // used while no file is open
};

}  // namespace engine
