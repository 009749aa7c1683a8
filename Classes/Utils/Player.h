// The player's coin balance, kept scrambled in "player.json" in the writable directory and
// rewritten on every change. Every change goes through one commit: the store sets that belong to
// it (a saved level) and a note of the new balance are one store transaction, then the file is
// written; a write that fails is tried again (next change, next frame, exit) until it succeeds.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class Player {
 public:
  // The process-wide record, loaded from "player.json" on first use.
  static Player* getInstance();

  // Adds delta (negative to spend), keeping the balance within 0 and INT32_MAX; tells the
  // listener and saves.
  void changeCredit(int32_t delta);
  // changeCredit, with store sets that must not be kept without the new balance (the saved level
  // that holds the found word or the bought letter): the sets and a note of the new balance are one
  // store commit, and "player.json" follows it. While the store is busy both wait (the file keeps
  // the balance without them); a store that cannot be written at all keeps neither.
  void changeCredit(int32_t delta, const std::function<void()>& storeSets);
  // The balance of a "player.json" text: default for a file too short to hold one, 0 for one
  // that does not parse, else the "credit" integer clamped to 0..INT32_MAX.
  static int32_t creditFromText(const std::string& text);
  // Writes the saved balance to "player.json" now; false when it cannot, or must not (a file that
  // cannot be read is never written over).
  bool save();
  // True when "player.json" exists but cannot be read: the game says so and leaves the file alone.
  bool isFileUnreadable() const { return fileState_ == FileState::unreadable; }

  // Test hook: reloads the record from "player.json" as a fresh process would; no listener.
  static void resetForTests();

  int32_t credit = 0;                            // the coin balance, never below 0
  std::function<void(int32_t)> onCreditChanged;  // the one balance listener, may be empty

 private:
  enum class FileState { missing, read, unreadable };

  Player() = default;
  void load();
  void completeNotes();
  bool readFile();
  bool writeFile();
  void setNote(int32_t target);
  void clearNote();
  void changeUnread(int32_t delta, const std::function<void()>& storeSets);
  bool retry();
  void retryLater();

  FileState fileState_ = FileState::missing;
  int32_t fileCredit_ = 0;  // what "player.json" holds (the default while there is none)
  int32_t durable_ = 0;     // what it is to hold: the changes saved with their store sets
  int64_t waiting_ = 0;     // changes whose store sets wait for a busy store
  int64_t unread_ = 0;      // changes made while the file could not be read
  bool behind_ = false;     // the file does not hold durable_ yet
  bool noted_ = false;      // a balance note may be in the store
};
