// The meanings table: the entry a word shows (its own, or its lemma's through a pointer), words
// without one, malformed and unsorted files, the size cap, and the lookup of the current language.
#include "Utils/Meanings.h"

#include <gtest/gtest.h>

#include <span>

#include "data_env.h"

namespace morvil::testing {
namespace {

Meanings fixture(const std::string& name) { return Meanings::parse(readWhole(fixturePath(name))); }

struct Expected {
  const char* word;
  const char* lemma;
  const char* pos;
  const char* firstSense;
  size_t senses;
};

void expectEntries(const Meanings& m, std::span<const Expected> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    auto meaning = m.find(c.word);
    ASSERT_TRUE(meaning.has_value());
    EXPECT_EQ(meaning->lemma, c.lemma);
    EXPECT_EQ(meaning->partOfSpeech, c.pos);
    ASSERT_EQ(meaning->senses.size(), c.senses);
    EXPECT_EQ(meaning->senses.front(), c.firstSense);
  }
}

TEST(MeaningsTable, AWordShowsItsOwnEntryOrItsLemmas) {
  Meanings m = fixture("meanings_en.txt");
  EXPECT_EQ(m.malformedLines(), 0u);
  const Expected cases[] = {
      {"cat", "cat", "n", "feline mammal usually having thick soft fur", 2},
      {"cats", "cat", "n", "feline mammal usually having thick soft fur", 2},
      // A word with several parts of speech shows its first line; a pointer picks its own.
      {"dog", "dog", "n", "a domesticated member of the genus Canis", 1},
      {"dogs", "dog", "n", "a domesticated member of the genus Canis", 1},
      {"dogged", "dog", "v", "go after with the intent to catch", 1},
      // SAW's own line points at see; SAWED reaches saw's entry past that pointer.
      {"saw", "see", "v", "perceive by sight", 1},
      {"sawed", "saw", "v", "cut with a saw", 1},
      {"run", "run", "v", "move fast by using one's feet", 1},
  };
  expectEntries(m, cases);
}

TEST(MeaningsTable, WordsWithoutAnEntryHaveNone) {
  Meanings m = fixture("meanings_en.txt");
  // Missing words, a case the file does not use, a pointer to a word without an entry, pointers
  // that point at each other or at themselves (never followed twice, so no loop).
  for (const char* word : {"runs", "", "Cat", "CAT", "ca", "cattle", "walked", "howl", "howls", "noun"}) {
    EXPECT_FALSE(m.find(word).has_value()) << word;
  }
}

TEST(MeaningsTable, APointerToAnotherPartOfSpeechShowsTheLemmasFirstEntry) {
  Meanings m = Meanings::parse("dog\tn\ta domesticated canid\ndog\tv\tto follow\ndoggy\t@dog\ta\n");
  auto meaning = m.find("doggy");
  ASSERT_TRUE(meaning.has_value());
  EXPECT_EQ(meaning->partOfSpeech, "n");
  EXPECT_EQ(meaning->senses, std::vector<std::string>{"a domesticated canid"});
}

TEST(MeaningsTable, TurkishWordsInUpperCase) {
  Meanings m = fixture("meanings_tr.txt");
  const Expected cases[] = {
      {"EV", "EV", "n", "Yalnız bir ailenin oturabileceği biçimde yapılmış yapı", 2},
      {"EVDE", "EV", "n", "Yalnız bir ailenin oturabileceği biçimde yapılmış yapı", 2},
      {"GEL", "GELMEK", "v", "Bir yere gitmek; ulaşmak; varmak", 1},
      {"İP", "İP", "n", "Dokuma maddelerinin bükülmüş liflerinden yapılan bağ", 1},
  };
  expectEntries(m, cases);
  for (const char* word : {"ev", "IP", "EVLER"}) EXPECT_FALSE(m.find(word).has_value()) << word;
}

TEST(MeaningsTable, MalformedLinesAreSkippedAndTheRestRead) {
  const std::string bad[] = {
      "nofields",
      "word\tn",                   // no sense
      "word\tn\t",                 // an empty sense
      "\tn\ta sense",              // no word
      "word\tq\ta sense",          // no such part of speech
      "word\tnoun\ta sense",       // a name, not a code
      "word\tn\tone\ttwo\tthree",  // more than two senses
      "word\t@\tn",                // a pointer without a lemma
      "word\t@lemma",              // a pointer without a part of speech
      "word\t@lemma\tn\textra",    // a pointer with more
      "wo\xffrd\tn\ta sense",      // not UTF-8
      "word\tn\ta \xc3 sense",     // a cut letter
  };
  std::string text = "able\ta\thaving the means\n";
  for (const auto& line : bad) text += line + "\n";
  text += "\nzeal\tn\tgreat energy\r\n";  // a blank line is no entry; a CR LF line reads cleanly
  Meanings m = Meanings::parse(text);
  EXPECT_EQ(m.malformedLines(), std::size(bad));
  EXPECT_EQ(m.size(), 2u);
  EXPECT_FALSE(m.find("word").has_value());
  ASSERT_TRUE(m.find("able").has_value());
  ASSERT_TRUE(m.find("zeal").has_value());
  EXPECT_EQ(m.find("zeal")->senses, std::vector<std::string>{"great energy"});
}

TEST(MeaningsTable, AnUnsortedFileIsStillSearched) {
  Meanings m =
      Meanings::parse("zeal\tn\tgreat energy\nable\ta\thaving the means\nmid\tp\tamid\nab\t@able\ta\n");
  for (const char* word : {"zeal", "able", "mid", "ab"}) EXPECT_TRUE(m.find(word).has_value()) << word;
  EXPECT_EQ(m.find("ab")->lemma, "able");
}

// The files tools/words ships: every line well-formed, and the words of the first levels answered
// as a player means them.
TEST(MeaningsTable, TheShippedFilesReadWhole) {
  const std::string res = std::string(MORVIL_SOURCE_DIR) + "/res/";
  Meanings en = Meanings::parse(readWhole(res + "meanings_en.txt"));
  Meanings tr = Meanings::parse(readWhole(res + "meanings_tr.txt"));
  EXPECT_EQ(en.malformedLines(), 0u);
  EXPECT_EQ(tr.malformedLines(), 0u);
  const std::pair<const char*, const char*> english[] = {
      {"her", "r"}, {"here", "b"}, {"dogs", "n"}, {"ran", "v"}};
  for (const auto& [word, pos] : english) {
    auto meaning = en.find(word);
    ASSERT_TRUE(meaning.has_value()) << word;
    EXPECT_EQ(meaning->partOfSpeech, pos) << word;
  }
  EXPECT_EQ(en.find("ran")->lemma, "run");
  for (const char* word : {"PAY", "YAP", "EVDE", "GELDİ"}) EXPECT_TRUE(tr.find(word).has_value()) << word;
  EXPECT_EQ(tr.find("GELDİ")->lemma, "GELMEK");
}

class MeaningsLookupTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    Meanings::resetForTests();
    copyFixture("meanings_en.txt", "meanings_en.txt");
    copyFixture("meanings_tr.txt", "meanings_tr.txt");
  }
  void TearDown() override {
    Meanings::resetForTests();
    DataTest::TearDown();
  }
};

TEST_F(MeaningsLookupTest, TheCurrentLanguagesFileAnswersWordsAsTheGameHoldsThem) {
  // The grid shows English words in upper case; the file holds them in lower case.
  auto dogs = Meanings::lookup(U"DOGS");
  ASSERT_TRUE(dogs.has_value());
  EXPECT_EQ(dogs->lemma, "dog");
  EXPECT_TRUE(Meanings::lookup(U"dogs").has_value());
  EXPECT_FALSE(Meanings::lookup(U"EVDE").has_value());
  EXPECT_EQ(Meanings::partOfSpeechName(dogs->partOfSpeech), "noun");

  useLanguage(1);
  auto evde = Meanings::lookup(U"EVDE");
  ASSERT_TRUE(evde.has_value());
  EXPECT_EQ(evde->lemma, "EV");
  EXPECT_EQ(Meanings::partOfSpeechName(evde->partOfSpeech), "isim");
  EXPECT_FALSE(Meanings::lookup(U"DOGS").has_value());
  // Turkish words are compared exactly: İ and I differ, lower case is not the list's case.
  EXPECT_TRUE(Meanings::lookup(U"İP").has_value());
  EXPECT_FALSE(Meanings::lookup(U"IP").has_value());
  EXPECT_FALSE(Meanings::lookup(U"ev").has_value());
}

TEST_F(MeaningsLookupTest, PartOfSpeechNamesAndTheNoEntryTextInBothLanguages) {
  const std::pair<const char*, const char*> names[] = {
      {"n", "isim"},   {"v", "fiil"}, {"a", "sıfat"},       {"b", "zarf"},  {"r", "zamir"},
      {"c", "bağlaç"}, {"p", "edat"}, {"d", "belirleyici"}, {"i", "ünlem"},
  };
  const char* english[] = {"noun",        "verb",        "adjective",  "adverb",      "pronoun",
                           "conjunction", "preposition", "determiner", "interjection"};
  for (size_t i = 0; i < std::size(names); ++i)
    EXPECT_EQ(Meanings::partOfSpeechName(names[i].first), english[i]);
  EXPECT_EQ(Meanings::partOfSpeechName("x"), "");
  EXPECT_EQ(Meanings::partOfSpeechName(""), "");
  EXPECT_EQ(Localization::getInstance()->localize("MEANING_NONE"), "No meaning found for this word");
  useLanguage(1);
  for (const auto& [code, turkish] : names) EXPECT_EQ(Meanings::partOfSpeechName(code), turkish);
  EXPECT_EQ(Localization::getInstance()->localize("MEANING_NONE"), "Bu kelimenin anlamı bulunamadı");
}

TEST_F(MeaningsLookupTest, AMissingFileOrOnePastTheCapHasNoEntries) {
  Meanings capped = Meanings::load("meanings_en.txt", 64);
  EXPECT_EQ(capped.size(), 0u);
  EXPECT_FALSE(capped.find("cat").has_value());
  EXPECT_TRUE(logged("meanings: no entries read from meanings_en.txt"));
  EXPECT_GT(Meanings::load("meanings_en.txt").size(), 0u);

  writeAsset("meanings_en.txt", "");
  Meanings::resetForTests();
  EXPECT_FALSE(Meanings::lookup(U"CAT").has_value());
  Meanings::resetForTests();
  fs::remove(root / "res" / "meanings_en.txt");
  EXPECT_FALSE(Meanings::lookup(U"CAT").has_value());
}

TEST_F(MeaningsLookupTest, MalformedLinesOfTheShippedKindAreLogged) {
  writeAsset("meanings_en.txt", "cat\tn\tfeline\nbroken line\n");
  EXPECT_TRUE(Meanings::lookup(U"CAT").has_value());
  EXPECT_TRUE(logged("meanings: 1 malformed lines of meanings_en.txt skipped"));
}

}  // namespace
}  // namespace morvil::testing
