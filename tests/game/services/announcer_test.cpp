// The announcer's sentences: the spoken texts exist in both languages with the same blanks, and
// numbers, counts, letters and words are written each language's way.
#include "services/Announcer.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "Utils/Localization.h"
#include "Utils/spoken_texts.h"
#include "tests/game/utils/data_env.h"

namespace morvil::testing {
namespace {

// Compares the sentence table and the announcer's formatting in English, language code 0, and
// Turkish, code 1. The first test walks the whole table, while the others pin exact sentences. The
// language is shared state in the Localization singleton, so each check sets it before asking for
// a text.
class AnnouncerTest : public DataTest {};

// Collects the different blanks from {1} to {9}. Being a set, it ignores order and repeats, so a
// translation may move a blank: the hint names the letter first in English but the word number
// first in Turkish.
std::set<std::string> blanks(const std::string& text) {
  std::set<std::string> found;
  // One digit between braces is required, so {0} and {10} are not taken as blanks.
  static const std::regex blank(R"(\{[1-9]\})");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), blank); it != std::sregex_iterator(); ++it)
    found.insert(it->str());
  return found;
}

TEST_F(AnnouncerTest, EverySpokenTextHasBothLanguagesWithTheSameBlanks) {
  for (const auto& e : spoken_texts::entries()) {
    SCOPED_TRACE(e.key);
    EXPECT_STRNE(e.english, "");
    EXPECT_STRNE(e.turkish, "");
    EXPECT_EQ(blanks(e.english), blanks(e.turkish));
    Localization::getInstance()->setLanguageCode(0);
    EXPECT_EQ(Localization::getInstance()->localize(e.key), e.english);
    Localization::getInstance()->setLanguageCode(1);
    EXPECT_EQ(Localization::getInstance()->localize(e.key), e.turkish);
  }
}

TEST_F(AnnouncerTest, NumbersLettersAndWordsTheLanguagesWay) {
  struct Case {
    int language;
    std::string actual, expected;
  };
  // Sets the language and makes the text at once. The texts are therefore finished while the table
  // is being built, each in its own language, and the loop below only compares them.
  auto in = [](int language, auto make) {
    Localization::getInstance()->setLanguageCode(language);
    return make();
  };
  // Thousands are split by a comma in English and a dot in Turkish, and a minus sign is not
  // counted as a digit, so -50 gets no separator. Turkish capitals keep the two letters apart: i
  // becomes İ and ı becomes I.
  const Case cases[] = {
      {0, in(0, [] { return Announcer::number(7); }), "7"},
      {0, in(0, [] { return Announcer::number(1800); }), "1,800"},
      {1, in(1, [] { return Announcer::number(1800); }), "1.800"},
      {1, in(1, [] { return Announcer::number(2147483647); }), "2.147.483.647"},
      {0, in(0, [] { return Announcer::number(-50); }), "-50"},
      {0, in(0, [] { return Announcer::number(-1200); }), "-1,200"},
      {0, in(0, [] { return Announcer::count("A11Y_WORDS", 1); }), "1 word"},
      {0, in(0, [] { return Announcer::count("A11Y_LETTERS", 4); }), "4 letters"},
      {1, in(1, [] { return Announcer::count("A11Y_WORDS", 4); }), "4 kelime"},
      {0, in(0, [] { return Announcer::letterList(U"fair"); }), "F, A, I, R"},
      {1, in(1, [] { return Announcer::letterList(U"fair"); }), "F, A, İ, R"},
      {1, in(1, [] { return Announcer::capitals(U"ılık"); }), "ILIK"},
      {0,
       in(0,
          [] {
            return Announcer::fill("A11Y_HINT", {"A", "2"});
          }),
       "Letter A revealed in word 2"},
      {1,
       in(1,
          [] {
            return Announcer::fill("A11Y_HINT", {"A", "2"});
          }),
       "2. kelimede A harfi açıldı"},
      {0,
       in(0,
          [] {
            return Announcer::fill("A11Y_LEVEL", {"3", "600", "4 words"});
          }),
       "Level 3 of 600, 4 words, letters "},  // a missing value leaves its blank empty
      {0, in(0, [] { return Announcer::fill("A11Y_COINS", {"{1}"}); }),
       "Coins: {1}"},  // values are not read again
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << "language " << c.language;
}

TEST_F(AnnouncerTest, ExtraWordsAndTheEmptyPanel) {
  Localization::getInstance()->setLanguageCode(0);
  // An empty list gets a sentence of its own instead of a heading with nothing after it.
  EXPECT_EQ(Announcer::extraWordsContent({}), "You haven't found an extra word yet.");
  EXPECT_EQ(Announcer::extraWordsContent({"ERE", "HE"}), "Extra words: ERE, HE");
  Localization::getInstance()->setLanguageCode(1);
  EXPECT_EQ(Announcer::extraWordsContent({"PA"}), "Ekstra kelimeler: PA");
}

}  // namespace
}  // namespace morvil::testing
