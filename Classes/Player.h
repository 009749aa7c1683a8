// The player's coin balance, kept scrambled in "player.json" in the writable directory and
// rewritten on every change.
#pragma once

#include <cstdint>
#include <functional>

class Player {
 public:
  // The process-wide record, loaded from "player.json" on first use.
  static Player* getInstance();

  // Adds delta (negative to spend), keeping the balance within 0 and INT32_MAX; tells the
  // listener and saves.
  void changeCredit(int32_t delta);
  // Writes the balance to "player.json".
  void save();

  // Test hook: reloads the record from "player.json" as a fresh process would; no listener.
  static void resetForTests();

  int32_t credit = 0;                            // the coin balance, never below 0
  std::function<void(int32_t)> onCreditChanged;  // the one balance listener, may be empty

 private:
  Player() = default;
  void load();
};
