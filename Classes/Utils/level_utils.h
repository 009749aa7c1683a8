// Changed levels: saved progress on an earlier version of a changed level file is cleared once
// per level and device, remembered under the key "<id>LEVEL".
#pragma once

#include <string>

namespace level_utils {

// Marks the changed level that levelId names (its path ends in "<id>.json") as seen.
void validateLevelId(std::string levelId);

// True the first time a changed level is restored on this device; marks it seen.
bool isLevelNeedClearance(std::string levelId);

}  // namespace level_utils
