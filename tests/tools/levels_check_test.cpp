// Tests of `morvil-levels check`: every broken fixture under fixtures/levels is reported with the
// rule it breaks, the shipped data passes, and broken id lists are caught.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "checker.h"
#include "text.h"

namespace {

const std::string kRes = std::string(MORVIL_SOURCE_DIR) + "/res";
const std::string kData = std::string(MORVIL_SOURCE_DIR) + "/tools/levels/data";
const std::string kFixtures = std::string(MORVIL_TEST_DIR) + "/tools/fixtures/levels";

// Each list is read when first asked for: most processes here check one language only.
const levels::WordList& wordList(int code) {
  static std::map<int, levels::WordList> lists;
  auto it = lists.find(code);
  if (it == lists.end()) {
    const auto& lang = levels::languageByCode(code);
    std::vector<std::string> errors;
    it = lists.emplace(code, levels::loadWordList(kRes + "/words_" + lang.dir + ".txt", lang, errors)).first;
    levels::addRetired(it->second, levels::retiredPath(kData, lang), lang, errors);
  }
  return it->second;
}

std::vector<std::string> checkFixture(const std::string& lang, const std::string& name) {
  const auto& language = levels::languageByCode(lang == "tr" ? 1 : 0);
  auto text = levels::readFile(kFixtures + "/" + lang + "/" + name + ".json");
  EXPECT_TRUE(text.has_value()) << name;
  return levels::checkLevelText(text.value_or(""), language, wordList(language.code));
}

bool mentions(const std::vector<std::string>& errors, const std::string& part) {
  return std::any_of(errors.begin(), errors.end(),
                     [&](const std::string& e) { return e.find(part) != std::string::npos; });
}

std::string joined(const std::vector<std::string>& errors) {
  std::string out;
  for (const auto& e : errors) out += e + "\n";
  return out;
}

struct BrokenFixture {
  const char* lang;
  const char* name;
  const char* message;  // a part of the expected problem line
};

// Readable test names in ctest instead of the raw bytes of the struct.
void PrintTo(const BrokenFixture& f, std::ostream* os) { *os << f.lang << "/" << f.name; }

class BrokenFixtureTest : public testing::TestWithParam<BrokenFixture> {};

TEST_P(BrokenFixtureTest, IsReportedWithItsRule) {
  const auto& f = GetParam();
  auto errors = checkFixture(f.lang, f.name);
  EXPECT_TRUE(mentions(errors, f.message)) << f.name << " gave:\n" << joined(errors);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, BrokenFixtureTest,
    testing::Values(
        BrokenFixture{"en", "bad_json", "not valid JSON"},
        BrokenFixture{"en", "trailing_text", "not valid JSON"},
        BrokenFixture{"en", "not_object", "root is not an object"},
        BrokenFixture{"en", "member_order", "members must be \"keywords\" then \"whitelist\""},
        BrokenFixture{"en", "missing_whitelist", "members must be"},
        BrokenFixture{"en", "not_strings", "not a string"},
        BrokenFixture{"en", "one_keyword", "has 1 target words, not 2 to 6"},
        BrokenFixture{"en", "seven_keywords", "has 7 target words"},
        BrokenFixture{"en", "not_spellable", "\"cat\" cannot be spelled from the letters of \"neat\""},
        BrokenFixture{"en", "extra_not_spellable", "\"cat\" cannot be spelled"},
        BrokenFixture{"en", "not_in_list", "target word \"tac\" is not in the word list"},
        BrokenFixture{"en", "mixed_case", "mixes lower-case and upper-case words"},
        BrokenFixture{"en", "mixed_case_word", "\"Act\" is not all lower-case or all upper-case"},
        BrokenFixture{"en", "not_letters", "\"a-t\" is not all lower-case"},
        BrokenFixture{"en", "duplicate", "\"cat\" is listed twice"},
        BrokenFixture{"en", "keyword_in_whitelist", "both a target word and an extra word"},
        BrokenFixture{"en", "wheel_too_long", "gives a wheel of 7 letters"},
        BrokenFixture{"en", "grid_overflow", "overlap in the grid"},
        BrokenFixture{"en", "overlap_five", "overlap in the grid"},
        BrokenFixture{"en", "whitelist_incomplete", "whitelist lacks words the wheel spells: \"as\""},
        BrokenFixture{"tr", "lower_case", "\"kat\" is not in Turkish upper case letters"},
        BrokenFixture{"tr", "dotless_i", "\"KITAP\" is not in the word list"},
        BrokenFixture{"tr", "bad_utf8", "not valid JSON"}),
    [](const testing::TestParamInfo<BrokenFixture>& info) {
      return std::string(info.param.lang) + "_" + info.param.name;
    });

TEST(LevelCheck, GoodFixturesPass) {
  EXPECT_EQ(joined(checkFixture("en", "good")), "");
  EXPECT_EQ(joined(checkFixture("tr", "good")), "");
}

TEST(LevelCheck, UpperCaseEnglishLevelPasses) {
  const auto& en = levels::languageByCode(0);
  auto errors =
      levels::checkLevelText(R"({"keywords": ["CAT", "ACT"], "whitelist": ["AT", "TA"]})", en, wordList(0));
  EXPECT_EQ(joined(errors), "");
}

struct LayoutCase {
  std::vector<size_t> lengths;
  bool fits;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
  for (size_t n : c.lengths) *os << n << ' ';
  *os << (c.fits ? "fits" : "overlaps");
}

class LevelLayoutTest : public testing::TestWithParam<LayoutCase> {};

// Two or three words stand in one column and may be as long as the wheel; four to six stand in
// two columns, where a six-letter word would run into the other column.
TEST_P(LevelLayoutTest, KeepsTheTwoColumnsApart) {
  EXPECT_EQ(levels::layoutFits(GetParam().lengths), GetParam().fits);
}

INSTANTIATE_TEST_SUITE_P(Lengths, LevelLayoutTest,
                         testing::Values(LayoutCase{{6, 3}, true}, LayoutCase{{6, 6, 6}, true},
                                         LayoutCase{{5, 5, 5, 5}, true}, LayoutCase{{3, 3, 3, 6}, false},
                                         LayoutCase{{3, 4, 5, 5, 6}, false},
                                         LayoutCase{{3, 3, 3, 3, 3, 5}, true},
                                         LayoutCase{{3, 3, 3, 3, 3, 6}, false}, LayoutCase{{3}, false},
                                         LayoutCase{{3, 3, 3, 3, 3, 3, 3}, false}));

// English tiers climb through the wheel sizes (easy 3 to 5 letters, moderate 4 to 6, hard 5 to 6);
// Turkish keeps its own shapes. A six-letter wheel never comes with more than 3 target words.
// A word the review took out of the list may stay among a shipped level's extra words (the level
// is kept as it shipped), never among its targets; a whitelist must still hold it.
TEST(LevelCheck, RetiredWordsMayStayExtrasOnly) {
  const auto& en = levels::languageByCode(0);
  levels::WordList list;
  for (std::u32string w : {U"eh", U"er", U"he", U"re", U"her", U"here"}) {
    list.lines.push_back(w);
    list.words.insert(w);
    list.byLetters[levels::letterKey(w)].push_back(w);
  }
  list.retired.insert(U"ere");
  list.byLetters[levels::letterKey(U"ere")].push_back(U"ere");
  const std::string whole = R"({"keywords": ["her", "here"], "whitelist": ["eh", "er", "he", "re", "ere"]})";
  EXPECT_TRUE(levels::checkLevelText(whole, en, list).empty())
      << joined(levels::checkLevelText(whole, en, list));
  auto lacking = levels::checkLevelText(
      R"({"keywords": ["her", "here"], "whitelist": ["eh", "er", "he", "re"]})", en, list);
  EXPECT_TRUE(mentions(lacking, "its whitelist lacks words the wheel spells: \"ere\"")) << joined(lacking);
  auto target = levels::checkLevelText(
      R"({"keywords": ["ere", "here"], "whitelist": ["eh", "er", "he", "re", "her"]})", en, list);
  EXPECT_TRUE(mentions(target, "target word \"ere\" is not in the word list")) << joined(target);
}

TEST(LevelShapes, EachLanguageHasItsTierShapes) {
  using level_ids::Tier;
  const auto& en = levels::languageByCode(0);
  const auto& tr = levels::languageByCode(1);
  auto allowed = [](const levels::Language& lang, Tier tier, size_t wheel, size_t words) {
    return levels::shapeAllowed(levels::tierRule(lang, tier), wheel, words);
  };
  EXPECT_TRUE(allowed(en, Tier::easy, 3, 2));
  EXPECT_TRUE(allowed(en, Tier::easy, 4, 3));
  EXPECT_TRUE(allowed(en, Tier::easy, 5, 3));
  EXPECT_FALSE(allowed(en, Tier::easy, 6, 3));
  EXPECT_FALSE(allowed(en, Tier::easy, 4, 4));
  EXPECT_TRUE(allowed(en, Tier::moderate, 4, 4));
  EXPECT_TRUE(allowed(en, Tier::moderate, 6, 3));
  EXPECT_FALSE(allowed(en, Tier::moderate, 4, 2));
  EXPECT_FALSE(allowed(en, Tier::moderate, 3, 3));
  EXPECT_TRUE(allowed(en, Tier::hard, 5, 3));
  EXPECT_TRUE(allowed(en, Tier::hard, 5, 6));
  EXPECT_TRUE(allowed(en, Tier::hard, 6, 3));
  EXPECT_FALSE(allowed(en, Tier::hard, 6, 4));
  EXPECT_FALSE(allowed(en, Tier::hard, 4, 4));
  EXPECT_FALSE(allowed(tr, Tier::hard, 5, 3));
  EXPECT_TRUE(allowed(tr, Tier::moderate, 5, 3));
  EXPECT_FALSE(allowed(tr, Tier::moderate, 4, 2));
  EXPECT_EQ(levels::tierRule(en, Tier::easy).maxBand, 1);
  EXPECT_EQ(levels::tierRule(en, Tier::hard).maxBand, 3);
}

TEST(LevelIds, ShippedListsPass) {
  for (const auto& lang : levels::languages()) {
    EXPECT_EQ(joined(levels::checkIdLists(lang, levels::builtinIds(lang))), "") << lang.dir;
  }
}

TEST(LevelIds, ShippedListsBeginWithTheFixedIds) {
  auto en = level_ids::get(0, level_ids::Tier::easy);
  ASSERT_EQ(en.size(), 200u);
  EXPECT_EQ(en[0], 820);
  EXPECT_EQ(level_ids::get(0, level_ids::Tier::hard)[0], 2322);
  EXPECT_EQ(level_ids::get(1, level_ids::Tier::moderate)[2], 13540);
  EXPECT_EQ(level_ids::get(1, level_ids::Tier::easy).size(), 600u);
  EXPECT_EQ(level_ids::get(2, level_ids::Tier::changed).size(), 6u);  // 2 reads as English
  EXPECT_EQ(level_ids::get(1, level_ids::Tier::changed).size(), 2u);
}

TEST(LevelIds, BrokenListsAreReported) {
  const auto& en = levels::languageByCode(0);
  auto ids = levels::builtinIds(en);
  auto broken = ids;
  std::swap(broken.tiers[0][0], broken.tiers[0][1]);
  EXPECT_TRUE(mentions(levels::checkIdLists(en, broken), "easy does not begin with the ids"));

  broken = ids;
  broken.tiers[1].back() = broken.tiers[2].back();
  EXPECT_TRUE(mentions(levels::checkIdLists(en, broken), "is listed twice"));

  broken = ids;
  broken.tiers[2].back() = 20592;
  EXPECT_TRUE(mentions(levels::checkIdLists(en, broken), "is outside 10 to 20591"));

  broken = ids;
  broken.tiers[2].back() = 7820;  // its path ends in 820.json, like changed level 820
  EXPECT_TRUE(mentions(levels::checkIdLists(en, broken), "ends in changed id 820"));

  broken = ids;
  broken.tiers[0].pop_back();
  EXPECT_TRUE(mentions(levels::checkIdLists(en, broken), "easy has 199 ids, not 200"));

  broken = ids;
  std::replace(broken.tiers[0].begin(), broken.tiers[0].end(), 9470, 9471);
  EXPECT_TRUE(mentions(levels::checkIdLists(en, broken), "changed id 9470 is in no tier"));
}

TEST(LevelTree, ShippedDataHasNoProblems) {
  std::vector<levels::LanguageIds> ids;
  for (const auto& lang : levels::languages()) ids.push_back(levels::builtinIds(lang));
  levels::CheckOptions options;
  options.resDir = kRes;
  options.poolDir = kData;
  options.dataDir = kData;
  std::ostringstream out;
  EXPECT_EQ(levels::check(options, ids, out), 0u) << out.str();
}

// A small tree whose levels break the rules that span files: the same id in two tiers, the same
// wheel letters twice, a target word in more English levels than allowed, and a tier's shape.
TEST(LevelTree, ReportsWhatSpansFiles) {
  levels::CheckOptions options;
  options.resDir = std::string(MORVIL_TEST_DIR) + "/tools/fixtures/tree";
  options.checkIds = false;
  std::ostringstream out;
  EXPECT_GT(levels::check(options, {}, out), 0u);
  for (const char* problem :
       {"id 10 has a file in easy and in moderate", "level_12.json: has the same wheel letters as",
        "target word \"eat\" is in 3 levels, more than 2",
        "a 3-letter wheel with 2 target words is not a moderate level"}) {
    EXPECT_NE(out.str().find(problem), std::string::npos) << problem << " not in:\n" << out.str();
  }
}

TEST(LevelTree, FilesTakeTheirLanguageFromTheFolder) {
  levels::CheckOptions options;
  options.resDir = kRes;
  options.files = {kFixtures + "/en/good.json", kFixtures + "/tr/good.json",
                   kFixtures + "/tr/lower_case.json"};
  std::ostringstream out;
  EXPECT_EQ(levels::check(options, {}, out), 2u) << out.str();  // kat and tak
}

// A hostile tree: a level file linked to itself and a word list with terminal escapes. The link is
// one problem of its own and the check goes on; nothing of the list reaches the terminal raw.
TEST(LevelTree, ASelfLinkedFileAndEscapeBytesAreReportedSafely) {
  namespace fs = std::filesystem;
  fs::path res = fs::temp_directory_path() / ("morvil-levels-hostile-" + std::to_string(::getpid()));
  fs::create_directories(res / "levels/en/easy");
  levels::writeFile((res / "words_en.txt").string(),
                    "cat\n\x1b]0;owned\x07\n\x1b[2Jact\n\xc2\x9b"
                    "31m\n");
  fs::create_symlink(res / "levels/en/easy/level_5.json", res / "levels/en/easy/level_5.json");
  levels::CheckOptions options;
  options.resDir = res.string();
  options.checkIds = false;
  std::ostringstream out;
  EXPECT_GT(levels::check(options, {}, out), 0u);
  std::string text = out.str();
  fs::remove_all(res);
  EXPECT_NE(text.find("level_5.json: cannot be read"), std::string::npos) << text;
  EXPECT_NE(text.find("moderate: is not a folder"), std::string::npos) << "the check stopped:\n" << text;
  EXPECT_NE(text.find("\\x1b[2Jact"), std::string::npos) << text;
  EXPECT_NE(text.find("\\xc2\\x9b31m"), std::string::npos) << text;
  for (char c : text) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << static_cast<int>(c);
}

TEST(LevelText, PrintableEscapesControlsAndBrokenBytesOnly) {
  EXPECT_EQ(levels::printable("KARIŞTIR ığ"), "KARIŞTIR ığ");
  EXPECT_EQ(levels::printable("a\x1b[31mb\x7f\n"), "a\\x1b[31mb\\x7f\\x0a");
  EXPECT_EQ(levels::printable("\xc2\x9b\xff\xe2\x82"), "\\xc2\\x9b\\xff\\xe2\\x82");
}

}  // namespace
