// The player's coin balance, kept scrambled in "player.json" in the writable directory and
// rewritten on every change.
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
  // store commit, and a start after a stop before "player.json" was written completes the write.
  void changeCredit(int32_t delta, const std::function<void()>& storeSets);
  // The balance of a "player.json" text: default for a file too short to hold one, 0 for one
  // that does not parse, else the "credit" integer clamped to 0..INT32_MAX.
  static int32_t creditFromText(const std::string& text);
  // Writes the balance to "player.json"; false when it cannot.
  bool save();

  // Test hook: reloads the record from "player.json" as a fresh process would; no listener.
  static void resetForTests();

  int32_t credit = 0;                            // the coin balance, never below 0
  std::function<void(int32_t)> onCreditChanged;  // the one balance listener, may be empty

 private:
  Player() = default;
  void load();
};
