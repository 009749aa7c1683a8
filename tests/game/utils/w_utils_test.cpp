// The word list (loading, English and Turkish membership) and the UTF-8 conversions, malformed
// input included; and the byte-multiset test of s_utils.
#include "Utils/w_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "Utils/s_utils.h"
#include "data_env.h"
#include "engine/platform/files.h"

namespace morvil::testing {
namespace {

using namespace std::string_literals;
using w_utils::convert;
using w_utils::convert_to_w;
using w_utils::is_valid;
using w_utils::word_list;

class WordsTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    copyFixture("words_en.txt", "words_en.txt");
    copyFixture("words_tr.txt", "words_tr.txt");
  }
  // Loads text as the English word list.
  void loadEnglish(const std::string& text) {
    writeAsset("words_en.txt", text);
    useLanguage(0);
  }
};

TEST_F(WordsTest, EnglishAcceptsAnyCaseOfALowerCaseEntry) {
  useLanguage(0);
  for (auto word : {U"cat", U"CAT", U"Cat", U"sea horse", U"SEA HORSE", U"çay"}) {
    EXPECT_TRUE(is_valid(word)) << convert(word);
  }
  // Only A-Z are lower-cased: Ç stays upper case and misses "çay".
  for (auto word : {U"cats", U"ca", U"", U"ÇAY", U"seahorse"}) EXPECT_FALSE(is_valid(word)) << convert(word);
}

TEST_F(WordsTest, TurkishComparesExactlyAsTraced) {
  useLanguage(1);
  for (auto word : {U"KEDİ", U"IŞIK", U"İP", U"ÇAY"}) EXPECT_TRUE(is_valid(word)) << convert(word);
  for (auto word : {U"kedi", U"KEDI", U"ışık", U"IP", U"çay"}) EXPECT_FALSE(is_valid(word)) << convert(word);
}

TEST_F(WordsTest, CrLfLinesAndBlankLinesBecomeEntries) {
  useLanguage(1);
  EXPECT_EQ(word_list(), (std::vector<std::u32string>{U"KEDİ", U"IŞIK", U"İP", U"", U"ÇAY"}));
}

TEST_F(WordsTest, LinesSplitAsTheListFormatSays) {
  struct Case {
    std::string text;
    std::vector<std::u32string> entries;
  };
  const Case cases[] = {
      {"", {}},
      {"\n", {U""}},
      {"cat", {U"cat"}},
      {"cat\n", {U"cat"}},
      {"cat\ndog", {U"cat", U"dog"}},
      {"cat\n\n", {U"cat", U""}},
      {"\ncat", {U"", U"cat"}},
      {"c\tat\r\n\tdog\t\r\n", {U"cat", U"dog"}},
      {"a b\n  \n", {U"a b", U"  "}},
      {"cat\r\r\ndog\r", {U"cat", U"dog"}},
      {"cat\ncat\n", {U"cat", U"cat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    loadEnglish(c.text);
    EXPECT_EQ(word_list(), c.entries);
  }
}

TEST_F(WordsTest, EmptyEntryMatchesOnlyTheEmptyWord) {
  loadEnglish("cat\n\ndog\n");
  EXPECT_TRUE(is_valid(U""));
  loadEnglish("cat\ndog\n");
  EXPECT_FALSE(is_valid(U""));
}

TEST_F(WordsTest, MissingListAcceptsNothing) {
  fs::remove(root / "res" / "words_en.txt");
  useLanguage(0);
  EXPECT_TRUE(word_list().empty());
  EXPECT_FALSE(is_valid(U"cat"));
  EXPECT_FALSE(is_valid(U""));
}

// A list past the cap of the game's small text files (levels, configs) is still read whole: word
// lists are assets, with the assets' cap.
TEST_F(WordsTest, AListLargerThanTheSmallFileCapIsRead) {
  std::string text;
  int n = 0;
  for (; text.size() <= engine::kSmallFileLimit; ++n) text += "word" + std::to_string(n) + "\n";
  loadEnglish(text);
  EXPECT_EQ(word_list().size(), static_cast<size_t>(n));
  EXPECT_TRUE(is_valid(convert_to_w("WORD" + std::to_string(n - 1))));
}

TEST_F(WordsTest, ReloadReplacesTheListOfTheOtherLanguage) {
  useLanguage(0);
  ASSERT_TRUE(is_valid(U"CAT"));
  useLanguage(1);
  EXPECT_FALSE(is_valid(U"CAT"));
  EXPECT_TRUE(is_valid(U"KEDİ"));
  useLanguage(0);
  EXPECT_FALSE(is_valid(U"KEDİ"));
  EXPECT_EQ(word_list().size(), 5u);
}

// The membership answer must equal a plain scan of word_list(), whatever the list holds.
TEST_F(WordsTest, AnswersEqualALinearScan) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  const std::u32string alphabet = U"abAB İış\t";
  auto randomWord = [&] {
    std::u32string w(random() % 4, U' ');
    for (char32_t& c : w) c = alphabet[random() % alphabet.size()];
    return w;
  };
  for (int language : {0, 1}) {
    std::string text;
    for (int i = 0; i < 60; ++i) text += convert(randomWord()) + (i % 7 ? "\n" : "\r\n");
    writeAsset(language == 0 ? "words_en.txt" : "words_tr.txt", text);
    useLanguage(language);
    for (int i = 0; i < 2000; ++i) {
      std::u32string word = randomWord();
      std::u32string probe = word;
      if (language == 0) {
        for (char32_t& c : probe) c = (c >= U'A' && c <= U'Z') ? c + 32 : c;
      }
      bool scan = std::find(word_list().begin(), word_list().end(), probe) != word_list().end();
      ASSERT_EQ(is_valid(word), scan) << convert(word);
    }
  }
}

TEST(Conversions, WellFormedTextRoundTrips) {
  struct Case {
    std::string utf8;
    std::u32string wide;
  };
  const Case cases[] = {
      {"", U""},
      {"CAT", U"CAT"},
      {"İŞĞÜÖÇıi", U"İŞĞÜÖÇıi"},
      {"\xEF\xBB\xBFword", U"\uFEFFword"},  // a byte-order mark is a letter like any other
      {"a\0b"s, U"a\0b"s},
      {"\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
      {"😀 x", U"😀 x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(convert_to_w(c.utf8), c.wide);
    EXPECT_EQ(convert(c.wide), c.utf8);
  }
}

// One test holds every malformed input, because the warning is logged once per process.
TEST_F(WordsTest, MalformedInputStopsAtTheFirstBadByteAndIsLoggedOnce) {
  struct Case {
    std::string utf8;
    std::u32string decoded;
  };
  const Case cases[] = {
      {"AB\xFF"
       "CD",
       U"AB"},                    // never valid in UTF-8
      {"\x80", U""},              // continuation byte without a lead
      {"K\xC4", U"K"},            // sequence cut off at the end
      {"\xC0\xAF", U""},          // overlong "/"
      {"x\xED\xA0\x80y", U"x"},   // an encoded surrogate
      {"\xF4\x90\x80\x80", U""},  // past U+10FFFF
      {"İ\xC4İ", U"İ"},           // lead byte followed by a lead byte
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(convert_to_w(c.utf8), c.decoded);
  }
  EXPECT_EQ(convert(U"ok\xD800no"s), "ok");
  EXPECT_EQ(convert(std::u32string{U'a', char32_t(0x110000), U'b'}), "a");

  loadEnglish("cat\nd\xFFog\nsea\n");
  EXPECT_EQ(word_list(), (std::vector<std::u32string>{U"cat", U"d", U"sea"}));

  std::mt19937 random(7);
  for (int i = 0; i < 2000; ++i) {
    std::string bytes(random() % 12, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    std::u32string wide = convert_to_w(bytes);
    EXPECT_EQ(bytes.rfind(convert(wide), 0), 0u) << "the decoded part is a prefix";
  }
  int utf8Lines = 0, utf32Lines = 0;
  for (const auto& line : logs) {
    utf8Lines += line.starts_with("words: malformed UTF-8");
    utf32Lines += line.starts_with("words: malformed UTF-32");
  }
  EXPECT_LE(utf8Lines, 1);  // 0 when an earlier test in this process has logged it already
  EXPECT_LE(utf32Lines, 1);
}

TEST(ByteMultiset, SubMustBeFoundByteByByteInBase) {
  struct Case {
    const char* sub;
    const char* base;
    bool included;
  };
  const Case cases[] = {
      {"LOOP", "POOL", true}, {"LOOP", "POLE", false}, {"", "", true},         {"", "ABC", true},
      {"A", "", false},       {"AAB", "ABAB", true},   {"ABAB", "AAB", false}, {"POOL", "LOOPS", true},
      {"ŞI", "IŞ", true},     {"Ş", "ŞŞ", true},       {"ş", "Ş", false},  // UTF-8 bytes, not letters
      {"\xC5", "Ş", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(s_utils::doesBaseIncludeSub(c.sub, c.base), c.included) << c.sub << " in " << c.base;
  }
}

}  // namespace
}  // namespace morvil::testing
