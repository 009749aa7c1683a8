// Level selection: tier by counter modulo 3, position by counter / 3, the counter's growth per
// language, the end of the lists, and counters the game would never store.
#include "Utils/LevelLoader.h"

#include <gtest/gtest.h>

#include "Utils/w_utils.h"
#include "data_env.h"
#include "engine/base/log.h"

namespace morvil::testing {
namespace {

// Stores a counter, builds a LevelLoader, then checks the path it picks and the counter it leaves
// behind. A loader keeps the counter it read, so language and counter are set before it is built,
// and a changed counter is seen only through a new one. Tests that check only levelId write no
// level file, since the path is filled in even when nothing can be read there.
class LevelLoaderTest : public DataTest {
 protected:
  // A level file at path whose one target word names the file.
  void writeLevel(const std::string& path) {
    writeAsset(path, R"({"keywords": [")" + marker(path) + R"("]})");
  }
  // Takes the text between the last '_' and the five characters of ".json", so
  // "levels/en/easy/level_820.json" gives "w820". The path has to contain a '_' and end in an
  // extension of that length.
  static std::string marker(const std::string& path) {
    return engine::format("w%s", path.substr(path.rfind('_') + 1, path.size() - path.rfind('_') - 6).c_str());
  }
  void setCounter(int language, int value) {
    engine::KeyValueStore::get().setInt(language == 0 ? "lastLevelEN" : "lastLevel", value);
  }
  // A result of -1 means that no counter is stored, which keeps it apart from a stored 0.
  int counter(int language) {
    return engine::KeyValueStore::get().getInt(language == 0 ? "lastLevelEN" : "lastLevel", -1);
  }
};

TEST_F(LevelLoaderTest, FirstLevelsRunEasyModerateHardEasy) {
  struct Case {
    int language, counter;
    const char* path;
  };
  // Counter 3 gives 3 % 3 = 0, the easy tier again, and 3 / 3 = 1, its second id: 657 in English,
  // 18459 in Turkish.
  const Case cases[] = {
      {0, 0, "levels/en/easy/level_820.json"},  {0, 1, "levels/en/moderate/level_12645.json"},
      {0, 2, "levels/en/hard/level_2322.json"}, {0, 3, "levels/en/easy/level_657.json"},
      {1, 0, "levels/tr/easy/level_1392.json"}, {1, 1, "levels/tr/moderate/level_1463.json"},
      {1, 2, "levels/tr/hard/level_1334.json"}, {1, 3, "levels/tr/easy/level_18459.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Localization::getInstance()->setLanguageCode(c.language);
    writeLevel(c.path);
    setCounter(c.language, c.counter);
    LevelLoader loader;
    ASSERT_TRUE(loader.anyLevelAvailable());
    LevelObject level = loader.getLevel(false);
    EXPECT_EQ(level.levelId, c.path);
    std::string word = marker(c.path);
    // English words are upper-cased on loading, so "w820" comes back as "W820"; Turkish words stay
    // as written.
    if (c.language == 0) word[0] = 'W';
    EXPECT_EQ(level.keywords, std::vector<std::u32string>{w_utils::convert_to_w(word)});
    EXPECT_EQ(counter(c.language), c.counter + 1);
    EXPECT_EQ(loader.currentlyPlayedLevel(), c.counter);  // the loader keeps what it read
  }
}

TEST_F(LevelLoaderTest, FreshInstallStartsAtZero) {
  LevelLoader loader;
  EXPECT_EQ(loader.currentlyPlayedLevel(), 0);
  EXPECT_EQ(loader.totalLevelAvailable(), 600);
  EXPECT_TRUE(loader.anyLevelAvailable());
  EXPECT_EQ(counter(0), -1);  // reading stores nothing
}

TEST_F(LevelLoaderTest, LastLevelOfEachLanguage) {
  struct Case {
    int language, total;
  };
  for (Case c : {Case{0, 600}, Case{1, 1800}}) {
    SCOPED_TRACE(c.language);
    Localization::getInstance()->setLanguageCode(c.language);
    // 599 % 3 = 2 is the hard tier and 599 / 3 = 199 the last of its 200 ids; in Turkish 1799
    // leads to index 599 of 600 in the same way.
    setCounter(c.language, c.total - 1);
    LevelLoader last;
    EXPECT_EQ(last.totalLevelAvailable(), c.total);
    ASSERT_TRUE(last.anyLevelAvailable());
    int32_t lastHard = Localization::getInstance()->getHardLevelIds().back();
    std::string path = std::string("levels/") + (c.language ? "tr" : "en") + "/hard/level_" +
                       std::to_string(lastHard) + ".json";
    EXPECT_EQ(last.getLevel(false).levelId, path);
    EXPECT_EQ(counter(c.language), c.total);
    // This has to be a new loader, because the one above still holds the counter from before
    // getLevel stored the total.
    EXPECT_FALSE(LevelLoader().anyLevelAvailable());
  }
}

TEST_F(LevelLoaderTest, KeepCounterGivesTheSameLevelAndStoresNothing) {
  writeLevel("levels/en/moderate/level_1013.json");
  // 4 % 3 = 1 and 4 / 3 = 1 pick the second moderate id, 1013.
  setCounter(0, 4);
  LevelObject kept = LevelLoader().getLevel(true);
  EXPECT_EQ(counter(0), 4);
  LevelObject taken = LevelLoader().getLevel(false);
  EXPECT_EQ(counter(0), 5);
  EXPECT_EQ(kept.levelId, "levels/en/moderate/level_1013.json");
  EXPECT_EQ(kept.levelId, taken.levelId);
  EXPECT_EQ(kept.keywords, taken.keywords);
}

TEST_F(LevelLoaderTest, EachLanguageKeepsItsOwnCounter) {
  setCounter(0, 5);
  Localization::getInstance()->setLanguageCode(1);
  EXPECT_EQ(LevelLoader().currentlyPlayedLevel(), 0);
  LevelLoader().getLevel(false);
  Localization::getInstance()->setLanguageCode(0);
  EXPECT_EQ(LevelLoader().currentlyPlayedLevel(), 5);
  EXPECT_EQ(counter(1), 1);
}

TEST_F(LevelLoaderTest, MissingOrBrokenFileLogsAndGivesAnEmptyRecord) {
  writeAsset("levels/en/moderate/level_12645.json", "{\"keywords\": [\"a\",]}");
  for (int n : {0, 1}) {  // 0: no file at all, 1: a trailing comma
    // Cleared so that the second round cannot pass on the line logged in the first.
    logs.clear();
    setCounter(0, n);
    LevelObject level = LevelLoader().getLevel(false);
    EXPECT_TRUE(level.keywords.empty());
    EXPECT_FALSE(level.levelId.empty());
    EXPECT_TRUE(logged("PARSE FAILED"));
    // The counter grows even though the level could not be read, so the next loader goes on to the
    // following level.
    EXPECT_EQ(counter(0), n + 1);
  }
}

TEST_F(LevelLoaderTest, CountersTheGameNeverStores) {
  // Negative or not an integer: no level started yet.
  setCounter(0, -7);
  EXPECT_EQ(LevelLoader().currentlyPlayedLevel(), 0);
  EXPECT_EQ(LevelLoader().getLevel(false).levelId, "levels/en/easy/level_820.json");
  // The stored -7 counted as 0, so taking the level stores 1 and not -6.
  EXPECT_EQ(counter(0), 1);
  engine::KeyValueStore::get().setString("lastLevelEN", "12");
  EXPECT_EQ(LevelLoader().currentlyPlayedLevel(), 0);
  // At or past the end (up to the largest integer): nothing to play, nothing stored.
  for (int past : {600, 601, 100000, INT32_MAX}) {
    SCOPED_TRACE(past);
    setCounter(0, past);
    LevelLoader loader;
    EXPECT_FALSE(loader.anyLevelAvailable());
    LevelObject level = loader.getLevel(false);
    EXPECT_TRUE(level.keywords.empty());
    EXPECT_TRUE(level.levelId.empty());
    // The counter must stay as it was: adding one to INT32_MAX would overflow.
    EXPECT_EQ(counter(0), past);
  }
}

}  // namespace
}  // namespace morvil::testing
