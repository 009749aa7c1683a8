// The two text tables, the stored language code (including values the game never writes), the
// app mode and the per-language level lists and progress.
#include "Utils/Localization.h"

#include <gtest/gtest.h>

#include "data_env.h"

namespace morvil::testing {
namespace {

// One row per key with the exact text expected in each language. Not all of them are shown to the
// player: CURRENT_LEVEL_TAG holds the store key of the level counter, and LEVEL_PREFIX a printf
// pattern that takes a tier name and an id.
struct Text {
  const char* key;
  const char* english;
  const char* turkish;
};

// The texts as the game must show them, byte for byte.
const Text kTexts[] = {
    {"LEVEL_TEXT", "Progress:", "İlerleme:"},
    {"SETTINGS", "SETTINGS", "AYARLAR"},
    {"DESIGN_DIR_NAME", "en/", "tr/"},
    {"LEVEL_TAG", "level_en_", "level_std_"},
    {"FLAG_IMAGE", "us_flag.png", "tr_flag.jpeg"},
    {"PLAY_NOW", "PLAY", "OYNA"},
    {"CHOOSE_LANGUAGE", "CHOOSE LANGUAGE", "OYUN DİLİ"},
    {"NO_CHIP_NOTIFICATION", "You don't have enough credits, buy now!",
     "Yeterli krediniz yok. Hemen satın al!"},
    {"NO_LEVEL_AVAILABLE", "You finished all levels for now!",
     "Bütün seviyeleri tamamladın! Yakında yeni seviyeler geliyor."},
    {"RATE_US_TEXT", "Do you want to rate us?", "Bizi değerlendirmek ister misiniz?"},
    {"GS_POSITIVE1", "Great!", "Harika!"},
    {"GS_POSITIVE2", "Perfect!", "Mükemmel!"},
    {"GS_POSITIVE3", "You are PRO!", "Bravo!"},
    {"GS_POSITIVE4", "Nailed it!", "Güzeel!"},
    {"GS_NEGATIVE1", "Sorry!", "Maalesef!"},
    {"GS_NEGATIVE2", "Not this one!", "Olmadı!"},
    {"GS_NEUTRAL1", "Already found!", "Bunu zaten buldun!"},
    {"GS_NEUTRAL2", "Already found!", "Bu bulundu!"},
    {"SPIN_WHEEL", "Spin", "Çevir"},
    {"CLAIM_REWARD_TEXT", "Claim", "Topla"},
    {"CURRENT_LEVEL_TAG", "lastLevelEN", "lastLevel"},
    {"NOTIFICATION_TEXT", "Let's find new words.", "Hadi YENİ kelimeler bulalım."},
    {"STORE_HOT", "HOT", "AVANTAJLI"},
    {"STORE_STORE", "STORE", "MARKET"},
    {"EXTRA_NOWORD", "You haven't found an extra word yet.", "Henüz tabloda olmayan bir kelime bulmadın."},
    {"GS_ADS", "   Ads   ", "Reklam"},
    {"SS_APPNAME", "MOLK VIRAST", "PERUTA SONDEL"},
    {"SS_PLACE", "4", "6"},
    {"GS_HINT", "hint", "ipucu"},
    {"GS_SHUFFLE", "shuffle", "karıştır"},
    {"GS_GAMEDATA", "gameDataEN_new", "gameData_new"},
    {"SS_POLICY", "Policy", "Sözleşme"},
    {"SS_PURL", "https://morvil.example/privacy", "https://morvil.example/privacy"},
    {"SS_DESCRIPTION",
     "As of Parlo, we don't collect your personal data. However third parties and ad services may reach your "
     "data. This data is collected to serve you better ads. For more info, please visit our page.",
     "Parlo olarak herhangi bir kişisel verinizi toplamıyoruz. Fakat 3. taraf servisler(analitik, reklam vb) "
     "oyunumuzdan sizin verilerinize ulaşabilir. Bu veriler size daha kaliteli içerik sunmak için toplanır. "
     "Daha fazla bilgi için sözleşmemizi okuyabilirsiniz. Sözleşmemizi onaylayarak oyuna erişebilirsiniz."},
    {"SS_PRIVACY", "USER AGREEMENT", "KULLANICI SÖZLEŞMESİ"},
    {"WL_CONTINUE", "Continue", "DEVAM ET"},
    {"WL_WRITTEN", "Written Words", "Yazdığın Kelimeler"},
    {"IR_YES", "YES", "EVET"},
    {"IR_NO", "NO", "HAYIR"},
    {"REPO", "words_en.txt", "words_tr.txt"},
    {"LEVEL_PREFIX", "levels/en/%s/level_%d.json", "levels/tr/%s/level_%d.json"},
    {"LEVEL_FINDER_INDEX", "currentIndexEN", "currentIndexTR"},
    {"PROGRESS_REPAIRED", "Your saved progress was damaged. It has been repaired.",
     "Kayıtlı ilerlemen bozulmuştu. Onarıldı."},
    {"CREDIT_UNREADABLE", "Your credits cannot be read. They are kept as they are until they can.",
     "Kredilerin okunamıyor. Okunabilene kadar oldukları gibi korunuyor."},
    {"MEANINGS", "meanings_en.txt", "meanings_tr.txt"},
    {"MEANING_NONE", "No meaning found for this word", "Bu kelimenin anlamı bulunamadı"},
    {"MEANING_LOOKING_UP", "Looking it up…", "Aranıyor…"},
    {"MEANING_UNAVAILABLE", "The meanings could not be loaded. Try again later.",
     "Anlamlar yüklenemedi. Daha sonra yeniden deneyin."},
    {"POS_NOUN", "noun", "isim"},
    {"POS_VERB", "verb", "fiil"},
    {"POS_ADJECTIVE", "adjective", "sıfat"},
    {"POS_ADVERB", "adverb", "zarf"},
    {"POS_PRONOUN", "pronoun", "zamir"},
    {"POS_CONJUNCTION", "conjunction", "bağlaç"},
    {"POS_PREPOSITION", "preposition", "edat"},
    {"POS_DETERMINER", "determiner", "belirleyici"},
    {"POS_INTERJECTION", "interjection", "ünlem"},
};
// Stops the build when a row is added or dropped without changing the number here.
static_assert(std::size(kTexts) == 57);

// Checks the Localization singleton against what it keeps in the key-value store. Language code
// and level counters are stored there and outlive resetForTests, which stands in for a new
// process, while the app mode lives only in the instance.
class LocalizationTest : public DataTest {
 protected:
  // Asks for the instance on each call, so that a test which resets in between does not go on with
  // a pointer from before the reset.
  Localization* loc() { return Localization::getInstance(); }
  // Restarts as a new process would after storing value under "SelectedLanguage".
  void restartWithStoredInt(int value) {
    // Written straight to the store, because setLanguageCode would turn a code such as 7 into 0
    // before storing it. It goes in ahead of the reset, so the next instance finds it already
    // there.
    engine::KeyValueStore::get().setInt("SelectedLanguage", value);
    Localization::resetForTests();
  }
};

TEST_F(LocalizationTest, EveryKeyInBothLanguages) {
  for (const Text& t : kTexts) EXPECT_EQ(loc()->localize(t.key), t.english) << t.key;
  // Switched on the running instance without a reset, so the second pass also shows that no
  // English text is left over from the first.
  loc()->setLanguageCode(1);
  for (const Text& t : kTexts) EXPECT_EQ(loc()->localize(t.key), t.turkish) << t.key;
}

TEST_F(LocalizationTest, UnknownKeyIsEmptyEveryTime) {
  for (int code : {0, 1}) {
    loc()->setLanguageCode(code);
    // Asked twice, so that a miss which changed the table would show in the second answer.
    EXPECT_EQ(loc()->localize("NO_SUCH_KEY"), "");
    EXPECT_EQ(loc()->localize("NO_SUCH_KEY"), "");
    EXPECT_EQ(loc()->localize(""), "");
  }
}

TEST_F(LocalizationTest, FreshInstallIsEnglish) {
  // With nothing stored the code is 0, the same as for a stored value that is not understood.
  EXPECT_EQ(loc()->getLanguageCode(), 0);
  EXPECT_EQ(loc()->localize("SETTINGS"), "SETTINGS");
}

TEST_F(LocalizationTest, ChosenLanguageShowsAtOnceAndSurvivesARestart) {
  loc()->setLanguageCode(1);
  EXPECT_EQ(loc()->localize("SETTINGS"), "AYARLAR");
  // The default of -1 is neither language code, so a 1 here can only come from the store.
  EXPECT_EQ(engine::KeyValueStore::get().getInt("SelectedLanguage", -1), 1);
  // From here on the language can come only from the stored code, as the instance that was told
  // about it has been reset.
  Localization::resetForTests();
  EXPECT_EQ(loc()->getLanguageCode(), 1);
  EXPECT_EQ(loc()->localize("CURRENT_LEVEL_TAG"), "lastLevel");
}

TEST_F(LocalizationTest, StoredCodesOtherThanOneMeanEnglish) {
  // 2 and -1 lie just outside the two valid codes, and INT32_MIN is the lowest value the store can
  // hold as an int.
  for (int stored : {2, -1, 7, INT32_MIN}) {
    SCOPED_TRACE(stored);
    restartWithStoredInt(stored);
    EXPECT_EQ(loc()->getLanguageCode(), 0);
    EXPECT_EQ(loc()->localize("SETTINGS"), "SETTINGS");
  }
  // The text "1" is not the integer 1, so it counts as no valid code and gives English.
  engine::KeyValueStore::get().setString("SelectedLanguage", "1");
  Localization::resetForTests();
  EXPECT_EQ(loc()->getLanguageCode(), 0);
}

TEST_F(LocalizationTest, SettingAnUnknownCodeStoresEnglish) {
  loc()->setLanguageCode(5);
  EXPECT_EQ(loc()->getLanguageCode(), 0);
  // The corrected code is stored, not the 5 that was passed in, so a restart reads a valid value.
  EXPECT_EQ(engine::KeyValueStore::get().getInt("SelectedLanguage", -1), 0);
}

TEST_F(LocalizationTest, AppModeStartsAtZeroAndIsNotStored) {
  EXPECT_EQ(loc()->getAppMode(), 0);
  loc()->setAppMode(3);
  EXPECT_EQ(loc()->getAppMode(), 3);
  // The reset drops the mode together with the instance; a stored mode would come back as 3.
  Localization::resetForTests();
  EXPECT_EQ(loc()->getAppMode(), 0);
}

// Compares list lengths, the first id of each tier and the whole list of changed ids. The first
// ids are the ones a player gets at counters 0, 1 and 2.
TEST_F(LocalizationTest, LevelListsFollowTheLanguage) {
  struct Lists {
    size_t length;
    int32_t easy, moderate, hard;
    std::vector<int32_t> changed;
  };
  // Indexed by language code, so English has to come first. The order of the changed ids counts
  // too, as the vectors are compared element by element.
  const Lists expected[] = {{200, 820, 12645, 2322, {12645, 2322, 1013, 4627, 820, 9470}},
                            {600, 1392, 1463, 1334, {13540, 10775}}};
  for (int code : {0, 1}) {
    SCOPED_TRACE(code);
    loc()->setLanguageCode(code);
    const Lists& e = expected[code];
    // ASSERT rather than EXPECT, because reading element 0 of an empty list below would be
    // undefined.
    ASSERT_EQ(loc()->getEasyLevelIds().size(), e.length);
    ASSERT_EQ(loc()->getModerateLevelIds().size(), e.length);
    ASSERT_EQ(loc()->getHardLevelIds().size(), e.length);
    EXPECT_EQ(loc()->getEasyLevelIds()[0], e.easy);
    EXPECT_EQ(loc()->getModerateLevelIds()[0], e.moderate);
    EXPECT_EQ(loc()->getHardLevelIds()[0], e.hard);
    EXPECT_EQ(loc()->getChangedLevelIds(), e.changed);
  }
}

// The result maps each language code to a pair of its counter and its number of levels. Both
// languages are reported whichever one is selected.
TEST_F(LocalizationTest, ProgressOfBothLanguages) {
  using Progress = std::map<int32_t, std::pair<int32_t, int32_t>>;
  // The totals are three tiers of 200 ids in English and three of 600 in Turkish. Missing counters
  // read as 0.
  EXPECT_EQ(loc()->getCurrentLevelsOfLanguages(), (Progress{{0, {0, 600}}, {1, {0, 1800}}}));
  engine::KeyValueStore::get().setInt("lastLevelEN", 5);
  engine::KeyValueStore::get().setInt("lastLevel", 1799);
  // Changing the language must not swap or drop an entry, so the expected map still lists English
  // under 0 and Turkish under 1.
  loc()->setLanguageCode(1);
  EXPECT_EQ(loc()->getCurrentLevelsOfLanguages(), (Progress{{0, {5, 600}}, {1, {1799, 1800}}}));
  // A negative counter and one stored as text both count as 0, the rule LevelLoader follows as
  // well, so the progress shown agrees with the level that would be played.
  engine::KeyValueStore::get().setInt("lastLevelEN", -3);
  engine::KeyValueStore::get().setString("lastLevel", "12");
  EXPECT_EQ(loc()->getCurrentLevelsOfLanguages(), (Progress{{0, {0, 600}}, {1, {0, 1800}}}));
}

}  // namespace
}  // namespace morvil::testing
