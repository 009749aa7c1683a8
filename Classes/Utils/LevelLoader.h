// Turns the current language's progress counter into the next level: the counter picks the tier
// (easy, moderate, hard in turn) and the position in that tier's id list.
#pragma once

#include <cstdint>
#include <string>

#include "Utils/LevelObject.h"

class LevelLoader {
 public:
  // Reads the current language's counter (storedCounter()).
  LevelLoader();

  // The number of levels of the current language (all three tiers).
  int32_t totalLevelAvailable() const;
  // The counter as read when this loader was made.
  int32_t currentlyPlayedLevel() const { return playedLevel; }
  // True while the counter is below the total.
  bool anyLevelAvailable() const { return playedLevel < totalLevelAvailable(); }
  // The level at the counter, its file read once; unless keepCounter, the stored counter becomes
  // one more first. Past the last level it returns an empty record and stores nothing.
  LevelObject getLevel(bool keepCounter);

  // The asset path of level index n of the current language; "" when there is no such level.
  static std::string levelPath(int32_t n);
  // True when path names a level file of the current language (a saved state's path must).
  static bool isLevelPath(const std::string& path);
  // The level file at an asset path, read and parsed; an empty record (logged) when it is not a
  // level path of the current language, cannot be read or parsed, or has no target words.
  static LevelObject readLevel(const std::string& path);
  // The level record of a level file's text; words of a text that does not parse are empty.
  static LevelObject levelFromText(const std::string& text, const std::string& path);
  // The stored counter of the current language, or of the language of code: the levels started so
  // far. Every reader goes through here: a missing value reads 0, and so does a negative one, which
  // the game never stores (an edited store).
  static int32_t storedCounter();
  static int32_t storedCounter(int32_t code);
  // Stores the current language's counter (for a transaction of the game screen).
  static void storeCounter(int32_t value);

  int32_t playedLevel = 0;
};
