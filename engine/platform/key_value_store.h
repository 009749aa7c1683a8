// The persistent key-value store: typed values (bool, int, string) in one SQLite file, each set
// committed at once (or several together). A damaged file is rebuilt from the rows that still read
// and set aside; one that is not ours is set aside so the game starts with defaults; a sound one
// that cannot be written is still read. A write never waits for another process: one the store
// refuses while busy waits in memory and is committed on a later frame.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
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
  // Where the sets of a transaction stand when it returns.
  enum class Saved {
    onDisk,    // committed to the file
    waiting,   // the file was busy: kept in memory, committed on a later frame (or at flush)
    notSaved,  // no file can take them (none open, read-only, a write error): this session only
  };

  // A store of its own (a second connection to a file, for tools and tests); nothing open yet.
  KeyValueStore() = default;
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // Opens (or creates, mode 0600) the store file; false when it cannot, and the store keeps values
  // in memory, starting from the file's values when the file is sound but cannot be written.
  bool open(const std::string& path);
  // Commits what waits (see flush), then closes the file; later sets are kept in memory only.
  void close();
  // True while a file is open.
  bool isOpen() const;
  // True when the last open found the file damaged and kept the rows that still read in a fresh one.
  bool wasRepaired() const;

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
  // stored or none. Only the main thread writes, so no other thread's sets join it. A transaction
  // inside another one joins it (and answers for the outer one's outcome so far).
  Saved transaction(const std::function<void()>& sets);
  // True while sets refused by a busy file wait in memory (reads already see them).
  bool isWaiting() const;
  // Tries to commit the waiting sets now, without waiting; true when nothing waits any more.
  bool commitWaiting();
  // Every stored key with its value (a copy of the whole store, for saving progress to a file).
  std::map<std::string, Value> entries();
  // Commits what waits (waiting a moment for another process: not for a frame), makes every
  // commit durable and empties the log, so no log outlives the run that wrote it.
  void flush();

 private:
  int openFile(const std::string& path);
  bool rebuild(const std::string& path, int rc);
  bool prepare();
  void closeFile();
  bool lookup(const std::string& key, Value& out);
  void store(const std::string& key, const std::optional<Value>& value);
  int write(const std::string& key, const std::optional<Value>& value);
  bool commitWaitingLocked();
  void waitLater();
  void checkpoint();
  void fail(const char* what, const std::string& key);
  static int onBusy(void* self, int count);

  mutable std::mutex mutex_;  // services may read settings from their own threads
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  std::string path_;
  bool readOnly_ = false;
  bool repaired_ = false;
  int busyWaitMs_ = 0;  // how long a busy file may hold up the current call
  using Sets = std::map<std::string, std::optional<Value>>;  // nullopt: removed
  Saved finishTransaction();
  // The transaction in progress: its sets so far, where they go, and the first error of a set.
  bool inTransaction_ = false;
  bool direct_ = false;      // written to the file as they come (else kept until the end)
  bool collecting_ = false;  // joins waiting_ at the end: the file was busy or others wait
  int transactionRc_ = 0;
  Sets transactionSets_;
  Sets waiting_;  // refused by a busy file, committed together later
  Sets unsaved_;  // refused for good (a read-only file): read back for this session only
  std::map<std::string, Value> memory_;  // used while no file is open
};

}  // namespace engine
