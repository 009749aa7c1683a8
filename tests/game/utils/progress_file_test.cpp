// The progress file: a round trip carries every stored value and the balance to another data
// folder, and a file that is bad anywhere changes nothing.
#include "Utils/progress_file.h"

#include <gtest/gtest.h>

#include <string>

#include "data_env.h"
#include "engine/platform/key_value_store.h"

namespace morvil::testing {
namespace {

using engine::KeyValueStore;

class ProgressFileTest : public DataTest {
 protected:
  // The fixture is expected to start at the default balance of 125, so adding 500 gives the 625
  // that the tests below look for, also as literal text in the export. Changing the amount here
  // means changing those literals too.
  void storeProgress() {
    KeyValueStore& kv = KeyValueStore::get();
    kv.setBool("IS_LANGUAGE_SELECTED", true);
    kv.setInt("lastLevelEN", 7);
    kv.setString("gameDataEN_new", "{\n    \"path\": \"levels/en/easy/level_7.json\"\n}");
    // The length 3 is passed explicitly because the zero byte would otherwise end the string after
    // its first byte.
    kv.setString("notText", std::string("\xff\x00\x01", 3));  // the store keeps any bytes
    Player::getInstance()->changeCredit(500);
  }
};

TEST_F(ProgressFileTest, RoundTripCarriesEveryValueAndTheBalance) {
  storeProgress();
  const auto before = KeyValueStore::get().entries();
  const std::string text = progress_file::exportText();
  EXPECT_NE(text.find("\"credit\": 625"), std::string::npos) << text;
  // 0xff is never valid in UTF-8, so this value is exported as an object with its bytes in
  // hexadecimal, ff 00 01 becoming "ff0001". The search text also fixes the indentation.
  EXPECT_NE(text.find("{\n            \"hex\": \"ff0001\"\n        }"), std::string::npos) << text;

  // Another profile: other values, some of which the file does not hold.
  KeyValueStore::get().transaction([] {
    for (const auto& entry : KeyValueStore::get().entries()) KeyValueStore::get().remove(entry.first);
  });
  // The exported text has no lastLevel, so the entries can equal the earlier snapshot only if the
  // import also removes keys that the file lacks.
  KeyValueStore::get().setInt("lastLevel", 3);
  // 625 - 600 leaves 25, so an import that skipped the balance would be noticed.
  Player::getInstance()->changeCredit(-600);

  std::string error;
  ASSERT_TRUE(progress_file::importText(text, error)) << error;
  EXPECT_EQ(KeyValueStore::get().entries(), before);
  EXPECT_EQ(Player::getInstance()->credit, 625);
  Player::resetForTests();  // as the next start reads it
  EXPECT_EQ(Player::getInstance()->credit, 625);
  // Exporting again must give identical text, which also catches a value that came back with
  // another type or in another order.
  EXPECT_EQ(progress_file::exportText(), text);
}

TEST_F(ProgressFileTest, ABadFileChangesNothing) {
  storeProgress();
  const auto before = KeyValueStore::get().entries();
  const std::string good = progress_file::exportText();
  // Edits a copy of the good export at the first match. The searched text must occur exactly as
  // exported, spacing included: otherwise find gives npos and replace throws std::out_of_range.
  auto with = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Bad {
    const char* why;
    std::string text;
  };
  // The oversized numbers are 2^32 for the balance and 2^33 for the level. Cut to 32 bits both
  // would become 0, a plausible value, so the range has to be checked before narrowing. "ff0" has
  // an odd number of digits and so does not make whole bytes.
  const Bad cases[] = {
      {"not JSON", "not a progress file"},
      {"cut short", good.substr(0, good.size() / 2)},
      {"an array", "[1, 2]"},
      {"another game's", with("\"morvil\"", "\"other\"")},
      {"a later format", with("\"progressFormat\": 1", "\"progressFormat\": 2")},
      {"a negative balance", with("\"credit\": 625", "\"credit\": -1")},
      {"a balance beyond 32 bits", with("\"credit\": 625", "\"credit\": 4294967296")},
      {"a balance as text", with("\"credit\": 625", "\"credit\": \"625\"")},
      {"no store", with("\"store\"", "\"stuff\"")},
      {"a value neither number nor text", with("\"lastLevelEN\": 7", "\"lastLevelEN\": [7]")},
      {"a number beyond 32 bits", with("\"lastLevelEN\": 7", "\"lastLevelEN\": 8589934592")},
      {"a fraction", with("\"lastLevelEN\": 7", "\"lastLevelEN\": 7.5")},
      {"bad hexadecimal", with("\"ff0001\"", "\"ff0\"")},
      {"an empty key", with("\"lastLevelEN\"", "\"\"")},
      // The good values before it must not be stored either.
      {"a bad value last", with("\"notText\": {", "\"zz\": null, \"notText\": {")},
  };
  // The progress is stored once and shared by the cases, so a case that did change something would
  // also make later ones fail; the first failing trace is the one to look at.
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.why);
    std::string error;
    EXPECT_FALSE(progress_file::importText(c.text, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(KeyValueStore::get().entries(), before);
    EXPECT_EQ(Player::getInstance()->credit, 625);
  }
}

// A chosen language or a saved state of "{}" is not progress, while a state with a path is. The
// state is removed before lastLevelEN is set, so the last check rests on the level number alone.
TEST_F(ProgressFileTest, ProgressIsALevelStartedOrInPlay) {
  EXPECT_FALSE(progress_file::hasProgress());
  KeyValueStore::get().setBool("IS_LANGUAGE_SELECTED", true);
  KeyValueStore::get().setString("gameData_new", "{}");
  EXPECT_FALSE(progress_file::hasProgress());
  KeyValueStore::get().setString("gameData_new", "{\"path\": \"x\"}");
  EXPECT_TRUE(progress_file::hasProgress());
  KeyValueStore::get().remove("gameData_new");
  KeyValueStore::get().setInt("lastLevelEN", 1);
  EXPECT_TRUE(progress_file::hasProgress());
}

TEST_F(ProgressFileTest, FilesOnDiskSayWhatHappened) {
  storeProgress();
  const std::string path = dataFile("saved-progress.json").string();
  std::string message;
  ASSERT_TRUE(progress_file::exportTo(path, message));
  EXPECT_NE(message.find(path), std::string::npos);
  ASSERT_TRUE(progress_file::importFrom(path, message)) << message;
  EXPECT_FALSE(progress_file::importFrom(dataFile("missing.json").string(), message));
  EXPECT_NE(message.find("cannot read"), std::string::npos);
  // Overwrites the good export with valid JSON that holds no progress, so this import fails on the
  // content, whereas the one before failed on reading.
  writeWhole(path, "{}");
  EXPECT_FALSE(progress_file::importFrom(path, message));
  EXPECT_NE(message.find("nothing was changed"), std::string::npos) << message;
}

}  // namespace
}  // namespace morvil::testing
