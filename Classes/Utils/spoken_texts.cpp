// Announcement texts. Turkish puts the number before the noun without a plural ("4 kelime") and
// writes ordinals as "2." ("2. kelime"); English has a singular form where a count can be 1.
#include "Utils/spoken_texts.h"

namespace spoken_texts {
namespace {

// Each row fills Entry in field order: key, English, Turkish. Placeholders are numbered, not
// positional, because Turkish may need them in another order: with {1} = A and {2} = 3, A11Y_HINT
// reads "Letter A revealed in word 3" in English and "3. kelimede A harfi açıldı" in Turkish. A
// translation must therefore keep the numbers of its English text, whatever their order. Keys
// ending in _1 carry their count in the text and have no placeholder, while their _N partners take
// it as {1}. A comma left out between two texts would join them into one literal and leave the
// last field null; A11Y_SURFACE uses that joining on purpose, so its line pieces need their
// trailing spaces.
constexpr Entry kEntries[] = {
    {"A11Y_LEVEL", "Level {1} of {2}, {3}, letters {4}", "Seviye {1} / {2}, {3}, harfler {4}"},
    {"A11Y_LEVEL_SHORT", "Level {1} of {2}", "Seviye {1} / {2}"},
    {"A11Y_WORDS_1", "1 word", "1 kelime"},
    {"A11Y_WORDS_N", "{1} words", "{1} kelime"},
    {"A11Y_LETTERS_1", "1 letter", "1 harf"},
    {"A11Y_LETTERS_N", "{1} letters", "{1} harf"},
    {"A11Y_LETTER_ORDER", "Letters {1}", "Harfler {1}"},
    {"A11Y_FOUND", "Found: {1}", "Bulundu: {1}"},
    {"A11Y_FOUND_AGAIN", "Already found: {1}", "Zaten bulundu: {1}"},
    {"A11Y_EXTRA", "Extra word: {1}", "Ekstra kelime: {1}"},
    {"A11Y_EXTRA_AGAIN", "Extra word already found: {1}", "Ekstra kelime zaten bulundu: {1}"},
    {"A11Y_NOT_WORD", "Not a word: {1}", "Kelime değil: {1}"},
    {"A11Y_HINT", "Letter {1} revealed in word {2}", "{2}. kelimede {1} harfi açıldı"},
    {"A11Y_COINS", "Coins: {1}", "Kredi: {1}"},
    {"A11Y_OPENED", "{1} opened", "{1} açıldı"},
    {"A11Y_CLOSED", "{1} closed", "{1} kapandı"},
    {"A11Y_STORE_NAME", "Store", "Market"},
    {"A11Y_EXTRA_NAME", "Extra words", "Ekstra kelimeler"},
    {"A11Y_SETTINGS_NAME", "Settings", "Ayarlar"},
    {"A11Y_ACCESS_NAME", "Accessibility", "Erişilebilirlik"},
    {"A11Y_WHEEL_NAME", "Wheel of fortune", "Şans çarkı"},
    {"A11Y_EXTRA_LIST", "Extra words: {1}", "Ekstra kelimeler: {1}"},
    {"A11Y_PACK", "{1} coins for {2}", "{2} karşılığında {1} kredi"},
    {"A11Y_PACK_NO_PRICE", "{1} coins", "{1} kredi"},
    {"A11Y_SETTINGS_INFO", "English, level {1} of {2}; Turkish, level {3} of {4}; sound {5}",
     "İngilizce, seviye {1} / {2}; Türkçe, seviye {3} / {4}; ses {5}"},
    {"A11Y_COMPLETE", "Level complete. Written words: {1}", "Seviye tamamlandı. Yazdığın kelimeler: {1}"},
    {"A11Y_COMPLETE_NONE", "Level complete", "Seviye tamamlandı"},
    {"A11Y_WHEEL_SPIN", "Spin to win coins", "Kredi kazanmak için çevir"},
    {"A11Y_WHEEL_PRIZE", "The wheel stopped on {1} coins. Claim them", "Çark {1} kredide durdu. Topla"},
    {"A11Y_STATE_FOUND", "word {1}: {2}, found: {3}", "{1}. kelime: {2}, bulundu: {3}"},
    {"A11Y_STATE_SHOWN", "word {1}: {2}, not found, shown: {3}", "{1}. kelime: {2}, bulunmadı, görünen: {3}"},
    {"A11Y_STATE_OPEN", "word {1}: {2}, not found", "{1}. kelime: {2}, bulunmadı"},
    {"A11Y_STATE_TYPED", "typed: {1}", "yazılan: {1}"},
    {"A11Y_ON", "on", "açık"},
    {"A11Y_OFF", "off", "kapalı"},
    {"A11Y_OPTION", "{1}: {2}", "{1}: {2}"},
    {"A11Y_TITLE", "ACCESSIBILITY", "ERİŞİLEBİLİRLİK"},
    {"A11Y_SPEAK", "Speak", "Sesli anlatım"},
    {"A11Y_MOTION", "Reduced motion", "Az hareket"},
    {"A11Y_TAP", "Tap to spell", "Dokunarak yaz"},
    {"A11Y_SURFACE",
     "Morvil, a word game. Type the letters of the wheel, Enter enters the word, F3 or the question "
     "mark tells the whole state.",
     "Morvil, bir kelime oyunu. Çarktaki harfleri yaz, Enter kelimeyi girer, F3 ya da soru işareti "
     "bütün durumu söyler."},
};

}  // namespace

// The span takes its length from the array, so a new row needs no count changed elsewhere. It only
// points at the table, which has static storage, so the result and the texts in it stay valid for
// the whole run and callers neither copy nor free them.
std::span<const Entry> entries() { return kEntries; }

}  // namespace spoken_texts
