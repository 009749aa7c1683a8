// The saved level state: which stored values it accepts, the exact text it writes, and how a state
// is cut to what its level allows (a forged one cannot make the game crawl).
#include "Utils/SavedLevel.h"

#include <gtest/gtest.h>

#include <optional>

#include "Utils/LevelLoader.h"
#include "data_env.h"

namespace morvil::testing {
namespace {

using SavedLevelTest = DataTest;

TEST_F(SavedLevelTest, AcceptsOnlyObjectsWithAStringPath) {
  struct Case {
    const char* name;
    std::string text;
    bool accepted;
  };
  const Case cases[] = {
      {"no_level", "{}", false},
      {"ten_bytes", R"({"p": 12 })", false},
      {"not_json", "this is not json at all", false},
      {"array", R"(["path", "levels/en/easy/level_1.json"])", false},
      {"no_path", R"({"writtens": [], "whites": []})", false},
      {"path_not_string", R"({"path": 17, "users": []})", false},
      {"path_only", R"({"path": "levels/en/easy/level_1.json"})", true},
      {"trailing_garbage", R"({"path": "levels/en/easy/level_1.json"} x)", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SavedLevel::parse(c.text).has_value(), c.accepted) << c.name;
}

TEST_F(SavedLevelTest, SkipsWhatIsNotAStringAndDropsRepeatedWords) {
  std::optional<SavedLevel> s = SavedLevel::parse(
      R"({"path": "p.json", "writtens": ["A", 3, "", null], "whites": ["X", "X", {}], "users": ["U", "U"]})");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->writtens, (std::vector<std::string>{"A", ""}));
  EXPECT_EQ(s->whites, (std::vector<std::string>{"X"}));
  EXPECT_EQ(s->users, (std::vector<std::string>{"U"}));
}

TEST_F(SavedLevelTest, WritesThePrettyTextAndReadsItBack) {
  SavedLevel s{"levels/en/easy/level_1.json", {"T", "EAT", ""}, {"TALE"}, {"EAT"}};
  const std::string text = s.toJson();
  EXPECT_EQ(text,
            "{\n    \"path\": \"levels/en/easy/level_1.json\",\n    \"writtens\": [\n        \"T\",\n"
            "        \"EAT\",\n        \"\"\n    ],\n    \"whites\": [\n        \"TALE\"\n    ],\n"
            "    \"users\": [\n        \"EAT\"\n    ]\n}");
  std::optional<SavedLevel> back = SavedLevel::parse(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->toJson(), text);
}

TEST_F(SavedLevelTest, KeepsOnlyWhatTheLevelAndTheWordListAllow) {
  copyFixture("level_en_mixed.json", "levels/en/easy/level_1.json");
  LevelObject level = LevelLoader::readLevel("levels/en/easy/level_1.json");
  ASSERT_EQ(level.keywords.size(), 4u);  // TEA EAT ATE LATE, the wheel spells LATE
  const std::string huge(100000, 'E');
  SavedLevel s{"levels/en/easy/level_1.json",
               {"TEAXXXX", "E", huge, "LA", "EXTRA ROW"},
               {"TALE", "TELL", huge, "LATTE", "ALE"},
               {"EAT", huge, "DOG", "LATE"}};
  s.fitTo(level, [](const std::u32string& w) { return w == U"TALE" || w == U"TELL" || w == U"ALE"; });
  EXPECT_EQ(s.users, (std::vector<std::string>{"EAT", "LATE"}));
  // TELL needs two L, LATTE two T: the wheel has one of each.
  EXPECT_EQ(s.whites, (std::vector<std::string>{"TALE", "ALE"}));
  EXPECT_EQ(s.writtens, (std::vector<std::string>{"TEA", "E", "ATE", "LA"}));
}

// A forged state of 200,000 words, half of them repeats: read in one pass (repeats once made it
// quadratic, minutes of start-up), each list keeping its first copies in order.
TEST_F(SavedLevelTest, AForgedStateOfManyWordsIsReadWithItsRepeatsDropped) {
  std::string text = R"({"path": "levels/en/easy/level_820.json", "writtens": [], "whites": [)";
  for (int i = 0; i < 100000; ++i) text += "\"W" + std::to_string(i % 50000) + "\",";
  text += R"("HAT"], "users": [)";
  for (int i = 0; i < 100000; ++i) text += "\"U" + std::to_string(i % 50000) + "\",";
  text += R"("HAT"]})";
  std::optional<SavedLevel> saved = SavedLevel::parse(text);
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->whites.size(), 50001u);
  ASSERT_EQ(saved->users.size(), 50001u);
  EXPECT_EQ(saved->whites[49999], "W49999");
  EXPECT_EQ(saved->whites.back(), "HAT");
  EXPECT_EQ(saved->users.front(), "U0");
}

}  // namespace
}  // namespace morvil::testing
