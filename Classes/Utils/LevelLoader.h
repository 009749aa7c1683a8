// Turns the current language's progress counter into the next level: the counter picks the tier
// (easy, moderate, hard in turn) and the position in that tier's id list.
#pragma once

#include <cstdint>
#include <string>

#include "Utils/LevelObject.h"

class LevelLoader {
 public:
  // Reads the current language's counter; a negative stored value counts as 0.
  LevelLoader();

  // The number of levels of the current language (all three tiers).
  int32_t totalLevelAvailable() const;
  // The counter as read when this loader was made.
  int32_t currentlyPlayedLevel() const { return playedLevel; }
  // True while the counter is below the total.
  bool anyLevelAvailable() const { return playedLevel < totalLevelAvailable(); }
  // The level at the counter; unless keepCounter, the stored counter becomes one more first.
  // Past the last level it returns an empty record and stores nothing.
  LevelObject getLevel(bool keepCounter);

  // The asset path of level index n of the current language; "" when there is no such level.
  static std::string levelPath(int32_t n);

  int32_t playedLevel = 0;
};
