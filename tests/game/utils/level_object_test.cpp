// Level records built from parsed level files: case rules per language, sorting by length,
// missing members and values of the wrong type, and moving a record.
#include "Utils/LevelObject.h"

#include <gtest/gtest.h>

#include "data_env.h"

namespace morvil::testing {
namespace {

using Words = std::vector<std::u32string>;

// Parses a JSON text, builds a LevelObject from its root and compares the word lists. The selected
// language decides the case rule, so a Turkish test switches it before building the record.
class LevelObjectTest : public DataTest {
 protected:
  // A text that does not parse is passed on as well, with a null root. The document is gone when
  // this returns, so the record has to own its words.
  LevelObject fromJson(const std::string& json, std::string id = "levels/en/easy/level_1.json") {
    rapidjson::Document doc;
    doc.Parse(json.data(), json.size());
    return LevelObject(doc, std::move(id));
  }
};

TEST_F(LevelObjectTest, EnglishWordsAreUpperCasedAndSortedByLength) {
  LevelObject level =
      fromJson(readWhole(fixturePath("level_en_mixed.json")), "levels/en/easy/level_820.json");
  EXPECT_EQ(level.keywords, (Words{U"TEA", U"EAT", U"ATE", U"LATE"}));
  EXPECT_EQ(level.whitelist, (Words{U"AT", U"TALE"}));
  EXPECT_EQ(level.levelId, "levels/en/easy/level_820.json");
}

TEST_F(LevelObjectTest, EnglishUpperCasesAsciiLettersOnly) {
  // Length counts letters, not bytes: all three words take 4 bytes in UTF-8, but "çay" and "ß-1"
  // have 3 letters and move ahead of "laTe". The two of equal length stay in file order.
  LevelObject level = fromJson(R"({"keywords": ["laTe", "çay", "ß-1"]})");
  EXPECT_EQ(level.keywords, (Words{U"çAY", U"ß-1", U"LATE"}));
}

TEST_F(LevelObjectTest, TurkishWordsStayAsWritten) {
  Localization::getInstance()->setLanguageCode(1);
  LevelObject level = fromJson(readWhole(fixturePath("level_tr_upper.json")), "levels/tr/easy/level_2.json");
  EXPECT_EQ(level.keywords, (Words{U"ŞIK", U"KIŞ", U"KIŞI"}));
  EXPECT_EQ(level.keywords[2].size(), 4u);  // one code point per letter
  // The lower-case word shows that the whitelist is not upper-cased either.
  EXPECT_EQ(level.whitelist, (Words{U"IŞ", U"kış"}));
}

TEST_F(LevelObjectTest, MissingOrMistypedMembersGiveEmptyLists) {
  struct Case {
    const char* json;
    Words keywords, whitelist;
  };
  // A member that is not an array gives an empty list, while inside an array only the entries that
  // are not strings are dropped: of the five in the mixed row, "hat" and "a" remain and are then
  // sorted by length.
  const Case cases[] = {
      {R"({ "keywords": [ "hat", "that" ] })", {U"HAT", U"THAT"}, {}},
      {R"({})", {}, {}},
      {R"({"Keywords": ["hat"]})", {}, {}},  // names are case-sensitive
      {R"({"keywords": "hat", "whitelist": {"a": 1}})", {}, {}},
      {R"({"keywords": ["hat", 3, null, ["x"], "a"]})", {U"A", U"HAT"}, {}},
      {R"({"keywords": ["hat"], "keywords": ["other"]})", {U"HAT"}, {}},  // the first one counts
      {R"(["hat", "that"])", {}, {}},
      {R"("hat")", {}, {}},
      {"", {}, {}},  // did not parse: a null root
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    LevelObject level = fromJson(c.json);
    EXPECT_EQ(level.keywords, c.keywords);
    EXPECT_EQ(level.whitelist, c.whitelist);
  }
}

TEST_F(LevelObjectTest, DuplicatesAreKept) {
  LevelObject level = fromJson(R"({"keywords": ["eat", "EAT", "tea"], "whitelist": ["at", "at"]})");
  // Words that become equal only after upper-casing are not merged either.
  EXPECT_EQ(level.keywords, (Words{U"EAT", U"EAT", U"TEA"}));
  EXPECT_EQ(level.whitelist, (Words{U"AT", U"AT"}));
}

TEST_F(LevelObjectTest, MoveAssignmentTakesEverythingAndEmptiesTheSource) {
  LevelObject playing = fromJson(R"({"keywords": ["old"]})", "old.json");
  LevelObject next = fromJson(R"({"keywords": ["tea", "eat"], "whitelist": ["at"]})", "next.json");
  playing = std::move(next);
  EXPECT_EQ(playing.keywords, (Words{U"TEA", U"EAT"}));
  EXPECT_EQ(playing.whitelist, (Words{U"AT"}));
  EXPECT_EQ(playing.levelId, "next.json");
  // The moved-from record is what this test looks at.
  EXPECT_TRUE(next.keywords.empty());  // NOLINT(bugprone-use-after-move)
  EXPECT_TRUE(next.whitelist.empty());
  // The standard leaves a moved-from string valid but unspecified, so an empty levelId is a
  // promise the record has to keep itself.
  EXPECT_TRUE(next.levelId.empty());
}

}  // namespace
}  // namespace morvil::testing
