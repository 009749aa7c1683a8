// Changed levels: clearance once per level and device, the byte-suffix match and the separation
// of the two languages' lists.
#include "Utils/level_utils.h"

#include <gtest/gtest.h>

#include "data_env.h"

namespace morvil::testing {
namespace {

using level_utils::isLevelNeedClearance;
using level_utils::validateLevelId;

// Checks the flags that level_utils keeps in the key-value store, one per changed level, named by
// its id followed by "LEVEL". Both functions set the flag of a matching level, and a set flag ends
// the need for clearance, so the order of calls within a test matters.
class LevelUtilsTest : public DataTest {
 protected:
  bool flag(const std::string& key) { return engine::KeyValueStore::get().getBool(key, false); }
};

TEST_F(LevelUtilsTest, RestoredChangedLevelNeedsClearanceOnce) {
  EXPECT_TRUE(isLevelNeedClearance("levels/en/easy/level_820.json"));
  EXPECT_TRUE(flag("820LEVEL"));
  // The first call stored the flag, so the same path is now refused although its id is still on
  // the list.
  EXPECT_FALSE(isLevelNeedClearance("levels/en/easy/level_820.json"));
}

TEST_F(LevelUtilsTest, StartingTheLevelMarksItSeen) {
  validateLevelId("levels/en/easy/level_820.json");
  EXPECT_TRUE(flag("820LEVEL"));
  EXPECT_FALSE(isLevelNeedClearance("levels/en/easy/level_820.json"));
}

TEST_F(LevelUtilsTest, WhichPathsMatchAChangedId) {
  struct Case {
    const char* levelId;
    const char* key;  // nullptr: no changed id matches
  };
  // The path has to end in a changed id plus ".json": "level_7820.json" ends in "820.json" and
  // matches, while "20.json" is shorter than that and does not.
  const Case cases[] = {
      {"levels/en/moderate/level_12645.json", "12645LEVEL"},
      {"levels/en/hard/level_9470.json", "9470LEVEL"},
      {"levels/en/easy/level_7820.json", "820LEVEL"},  // a plain suffix test
      {"820.json", "820LEVEL"},
      {"levels/en/easy/level_657.json", nullptr},
      {"levels/en/easy/level_820.json.bak", nullptr},
      {"levels/en/easy/level_820.JSON", nullptr},
      {"20.json", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levelId);
    // Several rows share the key 820LEVEL, and a flag left by an earlier row would turn a later
    // match into false.
    for (const char* k : {"820LEVEL", "12645LEVEL", "9470LEVEL"}) engine::KeyValueStore::get().remove(k);
    EXPECT_EQ(isLevelNeedClearance(c.levelId), c.key != nullptr);
    for (const char* k : {"820LEVEL", "12645LEVEL", "9470LEVEL"}) {
      EXPECT_EQ(flag(k), c.key != nullptr && std::string(c.key) == k) << k;
    }
  }
}

TEST_F(LevelUtilsTest, UnchangedLevelWritesNothing) {
  validateLevelId("levels/en/easy/level_657.json");
  EXPECT_FALSE(isLevelNeedClearance("levels/en/easy/level_657.json"));
  // Asking has() tells a missing key from a stored false, which flag() cannot.
  EXPECT_FALSE(engine::KeyValueStore::get().has("657LEVEL"));
}

TEST_F(LevelUtilsTest, EachLanguageConsultsOnlyItsOwnList) {
  Localization::getInstance()->setLanguageCode(1);
  EXPECT_FALSE(isLevelNeedClearance("levels/en/easy/level_820.json"));
  // Nothing may be stored under the other language, or the last check of this test would find the
  // level already seen.
  EXPECT_FALSE(engine::KeyValueStore::get().has("820LEVEL"));
  EXPECT_TRUE(isLevelNeedClearance("levels/tr/moderate/level_13540.json"));
  Localization::getInstance()->setLanguageCode(0);
  EXPECT_FALSE(isLevelNeedClearance("levels/tr/moderate/level_13540.json"));
  EXPECT_TRUE(isLevelNeedClearance("levels/en/easy/level_820.json"));
}

}  // namespace
}  // namespace morvil::testing
