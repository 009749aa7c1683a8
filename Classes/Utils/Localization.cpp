// The two text tables are built in code, so a missing asset can never leave a screen without its
// texts. The language code is held as 0 or 1 only: a stored value of any other kind means English
// everywhere, instead of English texts with the Turkish case rules.
#include "Utils/Localization.h"

#include "Utils/LevelLoader.h"
#include "Utils/level_ids.h"
#include "Utils/spoken_texts.h"
#include "engine/platform/key_value_store.h"

namespace {

// One row of the text table. The members are filled by position, so a row must keep the order key,
// English, Turkish.
struct Entry {
  const char* key;
  const char* english;
  const char* turkish;
};

constexpr const char* kPrivacyUrl = "https://morvil.example/privacy";

// Not every row is display text. CURRENT_LEVEL_TAG and GS_GAMEDATA hold the store keys of the
// progress and the saved game, so changing their values would leave players' stored data unread,
// and giving both languages the same value would make them share it. LEVEL_PREFIX is a format
// string that LevelLoader fills with a tier name and then a number, so its "%s" and "%d" must stay
// in that order.
constexpr Entry kEntries[] = {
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
    {"PROGRESS_REPAIRED", "Your saved progress was damaged. It has been repaired.",
     "Kayıtlı ilerlemen bozulmuştu. Onarıldı."},
    {"CREDIT_UNREADABLE", "Your credits cannot be read. They are kept as they are until they can.",
     "Kredilerin okunamıyor. Okunabilene kadar oldukları gibi korunuyor."},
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
    {"SS_PURL", kPrivacyUrl, kPrivacyUrl},
    {"SS_DESCRIPTION",
     "As of Parlo, we don't collect your personal data. However third parties and ad services may reach "
     "your data. This data is collected to serve you better ads. For more info, please visit our page.",
     "Parlo olarak herhangi bir kişisel verinizi toplamıyoruz. Fakat 3. taraf servisler(analitik, reklam "
     "vb) oyunumuzdan sizin verilerinize ulaşabilir. Bu veriler size daha kaliteli içerik sunmak için "
     "toplanır. Daha fazla bilgi için sözleşmemizi okuyabilirsiniz. Sözleşmemizi onaylayarak oyuna "
     "erişebilirsiniz."},
    {"SS_PRIVACY", "USER AGREEMENT", "KULLANICI SÖZLEŞMESİ"},
    {"WL_CONTINUE", "Continue", "DEVAM ET"},
    {"WL_WRITTEN", "Written Words", "Yazdığın Kelimeler"},
    {"IR_YES", "YES", "EVET"},
    {"IR_NO", "NO", "HAYIR"},
    {"REPO", "words_en.txt", "words_tr.txt"},
    {"LEVEL_PREFIX", "levels/en/%s/level_%d.json", "levels/tr/%s/level_%d.json"},
    {"LEVEL_FINDER_INDEX", "currentIndexEN", "currentIndexTR"},
    // The meaning card: its file, its texts for a word without an entry, for the file on its way
    // (the browser downloads it on first use) and for a file that could not be had, the parts of speech.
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
// Adding or removing a row means changing this count too, or the build stops. It does not notice a
// repeated key.
static_assert(std::size(kEntries) == 57);

// Only 1 stays 1; 0, 7 and -1 all become 0, which is English.
int32_t normalizedLanguage(int32_t code) { return code == 1 ? 1 : 0; }

std::vector<int32_t> idsOf(int32_t language, level_ids::Tier tier) {
  std::span<const int32_t> ids = level_ids::get(language, tier);
  return {ids.begin(), ids.end()};
}

// Adds up the three playable tiers. The changed tier is left out, as it is in
// LevelLoader::totalLevelAvailable.
int32_t totalLevels(int32_t language) {
  size_t total = 0;
  for (auto tier : {level_ids::Tier::easy, level_ids::Tier::moderate, level_ids::Tier::hard}) {
    total += level_ids::get(language, tier).size();
  }
  return static_cast<int32_t>(total);
}

}  // namespace

// The tables are built at the first call, which reads the selected language from the key-value
// store, so the store has to be usable by then. The object is static: callers must not delete the
// pointer.
Localization* Localization::getInstance() {
  static Localization instance;
  return &instance;
}

Localization::Localization() { build(); }

// Shared by the constructor and resetForTests, so it must also work on tables that are already
// filled.
void Localization::build() {
  languageCode = normalizedLanguage(engine::KeyValueStore::get().getInt("SelectedLanguage", 0));
  appMode = 0;
  // emplace does not overwrite an existing key, so without clearing, a rebuild would keep the old
  // texts.
  englishTable.clear();
  turkishTable.clear();
  for (const Entry& e : kEntries) englishTable.emplace(e.key, e.english);
  for (const Entry& e : kEntries) turkishTable.emplace(e.key, e.turkish);
  // The spoken texts come second, so if one of them used a key from kEntries, the row above would
  // win and the spoken text would be dropped.
  for (const auto& e : spoken_texts::entries()) {
    englishTable.emplace(e.key, e.english);
    turkishTable.emplace(e.key, e.turkish);
  }
}

void Localization::resetForTests() { getInstance()->build(); }

// An unknown key gives an empty string, not an error. The [] lookup also inserts that empty entry
// into the table, which is why this method cannot be const.
std::string Localization::localize(std::string key) {
  auto& table = languageCode == 1 ? turkishTable : englishTable;
  return table[std::move(key)];
}

// Uses find instead of [], so a lookup leaves the table as it was and an unknown key simply gives
// an empty string. Codes other than 1 read the English table.
std::string Localization::localizeIn(int32_t code, const std::string& key) const {
  const auto& table = normalizedLanguage(code) == 1 ? turkishTable : englishTable;
  auto found = table.find(key);
  return found == table.end() ? std::string() : found->second;
}

// The choice is stored and flushed before the member changes. From then on localize and the level
// id lists answer for the new language, and so do the store keys taken from the table. A
// LevelLoader made earlier still holds the old language's counter, so make a new one after a
// switch.
void Localization::setLanguageCode(int32_t code) {
  code = normalizedLanguage(code);
  engine::KeyValueStore::get().setInt("SelectedLanguage", code);
  engine::KeyValueStore::get().flush();
  languageCode = code;
}

std::vector<int32_t> Localization::getEasyLevelIds() const {
  return idsOf(languageCode, level_ids::Tier::easy);
}

std::vector<int32_t> Localization::getModerateLevelIds() const {
  return idsOf(languageCode, level_ids::Tier::moderate);
}

std::vector<int32_t> Localization::getHardLevelIds() const {
  return idsOf(languageCode, level_ids::Tier::hard);
}

// These ids belong to the current language but count neither in totalLevels nor in levelPath,
// which know only the easy, moderate and hard tiers.
std::vector<int32_t> Localization::getChangedLevelIds() const {
  return idsOf(languageCode, level_ids::Tier::changed);
}

// Maps each language code to its counter and its number of levels: {0, {8, 300}} would mean 8 of
// 300 English levels started. Both languages are read whichever is selected. storedCounter calls
// getInstance again, so this must not be used while the constructor is still running.
std::map<int32_t, std::pair<int32_t, int32_t>> Localization::getCurrentLevelsOfLanguages() const {
  return {{0, {LevelLoader::storedCounter(0), totalLevels(0)}},
          {1, {LevelLoader::storedCounter(1), totalLevels(1)}}};
}
