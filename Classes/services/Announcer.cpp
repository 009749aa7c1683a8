// Sentences of the announcements. Words and letters are said in the language's capitals (Turkish
// i is İ), numbers with the language's grouping, counts with English's singular.
#include "services/Announcer.h"

#include <algorithm>
#include <utility>

#include "Utils/Localization.h"
#include "Utils/Player.h"
#include "Utils/coin_packs.h"
#include "Utils/letter_case.h"
#include "Utils/w_utils.h"
#include "engine/a11y/announcements.h"
#include "engine/core/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/push_button.h"
#include "play/Letter.h"
#include "play/LetterView.h"
#include "play/SecretWordsView.h"
#include "play/WordComp.h"
#include "services/SoundPlayer.h"

using engine::Urgency;

namespace {

// Builds spoken sentences from localized patterns and hands them to the engine's announcement
// service. Game values are first put into words by the number, capitals and letter helpers, which
// follow the current language, then placed into a pattern by fill. The finished sentence goes
// through say, which sets the voice's language before it speaks. Panels get a child node that
// speaks when it enters and leaves the screen. Functions that return a string only build text,
// such as a panel's content, and leave the speaking to others.
bool turkish() { return Localization::getInstance()->getLanguageCode() == 1; }

std::string text(const char* key) { return Localization::getInstance()->localize(key); }

void describeSurface() {
  engine::Announcements::get().describeSurface(Localization::getInstance()->localize("A11Y_SURFACE"));
}

// The surface's description follows a change of language.
void say(const std::string& sentence, Urgency urgency = Urgency::polite) {
  // Keeps the language of the previous sentence between calls. The start value -1 differs from the
  // Turkish code 1 and stands for no language yet, so the first sentence can trigger the
  // description too.
  static int language = -1;
  const int now = Localization::getInstance()->getLanguageCode();
  engine::Announcements& a = engine::Announcements::get();
  a.setLanguage(now == 1 ? "tr" : "en");
  // exchange stores the new code and returns the old one, so the surface is described once per
  // change, before the sentence itself.
  if (std::exchange(language, now) != now) describeSurface();
  a.say(sentence, urgency);
}

std::string joined(const std::vector<std::string>& parts, const char* separator) {
  std::string out;
  // The separator goes in front of a part once out holds text, so none leads or trails: "A" and
  // "B" with ", " give "A, B".
  for (const auto& part : parts) out += (out.empty() ? "" : separator) + part;
  return out;
}

// Says the panel's opening when it enters a screen and its closing when it leaves one that is
// still in play; a scene that is replaced takes its panels along unsaid.
class PanelVoice : public engine::Node {
 public:
  static PanelVoice* create(std::string name, std::string content) {
    PanelVoice* voice = engine::createObject<PanelVoice>();
    voice->name_ = std::move(name);
    voice->content_ = std::move(content);
    voice->setName("panelVoice");
    return voice;
  }
  void onEnter() override {
    Node::onEnter();
    std::string opened = Announcer::fill("A11Y_OPENED", {name_});
    say(content_.empty() ? opened : opened + ". " + content_);
  }
  void onExit() override {
    engine::Scene* scene = getScene();
    // Tells a closed panel from a replaced scene: the closing is said only if the panel's scene is
    // still the running one. The null test keeps a voice outside any scene silent even when no
    // scene runs.
    if (scene && scene == engine::Engine::get().getRunningScene())
      say(Announcer::fill("A11Y_CLOSED", {name_}));
    Node::onExit();
  }

 private:
  std::string name_, content_;
};

}  // namespace

// Copies the pattern byte by byte and swaps in arguments on the way. Inserted text is not scanned
// again, so braces inside an argument stay as they are. The pattern "{2}: {1}" with "a" and "b"
// gives "b: a".
std::string Announcer::fill(const std::string& key, const std::vector<std::string>& args) {
  const std::string pattern = Localization::getInstance()->localize(key);
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const size_t close = pattern.find('}', i);
    // A distance of 2 means exactly one character between the braces, so {1} to {9} are
    // placeholders, while "{10}" or a lone brace is copied as plain text.
    if (pattern[i] == '{' && close != std::string::npos && close - i == 2 && pattern[i + 1] >= '1' &&
        pattern[i + 1] <= '9') {
      const size_t n = static_cast<size_t>(pattern[i + 1] - '1');
      // A placeholder without a matching argument is dropped from the sentence.
      if (n < args.size()) out += args[n];
      // Moves to the closing brace; the loop's own step then passes it.
      i = close;
      continue;
    }
    out += pattern[i];
  }
  return out;
}

std::string Announcer::number(long long n) {
  // The sign is taken off first, so that the grouping below counts digits alone.
  std::string digits = std::to_string(n < 0 ? -n : n);
  const char separator = turkish() ? '.' : ',';
  // Works from the right, so the positions still to come do not shift. For 1234567, i = 7 inserts
  // at 4 (1234,567), i = 4 inserts at 1 (1,234,567), and i = 1 ends the loop. Three digits or
  // fewer get no separator.
  for (size_t i = digits.size(); i > 3; i -= 3) digits.insert(i - 3, 1, separator);
  return n < 0 ? "-" + digits : digits;
}

std::string Announcer::capitals(const std::u32string& word) {
  std::u32string upper;
  // Letters are raised as whole code points before the conversion to a byte string, so a letter of
  // several bytes is never split.
  for (char32_t c : word) upper += letter_case::upper(c, turkish());
  return w_utils::convert(upper);
}

std::string Announcer::letterList(const std::u32string& letters) {
  std::vector<std::string> parts;
  for (char32_t c : letters) parts.push_back(capitals(std::u32string(1, c)));
  return joined(parts, ", ");
}

std::string Announcer::count(const char* keyPrefix, long long n) {
  // Only exactly 1 takes the "_1" text; 0 takes "_N" like any larger number.
  return fill(std::string(keyPrefix) + (n == 1 ? "_1" : "_N"), {number(n)});
}

void Announcer::start() { describeSurface(); }

void Announcer::levelStarted(int32_t level, int32_t total, size_t words, const std::u32string& letters) {
  say(fill("A11Y_LEVEL", {number(level), number(total), count("A11Y_WORDS", static_cast<long long>(words)),
                          letterList(letters)}));
}

void Announcer::letters(const std::u32string& letters) {
  say(fill("A11Y_LETTER_ORDER", {letterList(letters)}));
}

void Announcer::wordResult(Result result, const std::u32string& word) {
  // The enum value is the index, so the keys must stay in the order of Result, and a new result
  // needs its key here.
  static constexpr const char* kKeys[] = {"A11Y_FOUND", "A11Y_FOUND_AGAIN", "A11Y_EXTRA", "A11Y_EXTRA_AGAIN",
                                          "A11Y_NOT_WORD"};
  say(fill(kKeys[static_cast<int>(result)], {capitals(word)}), Urgency::assertive);
}

void Announcer::hint(const SecretWordsView& grid) {
  for (size_t i = 0; i < grid.wordComps.size(); ++i) {
    const WordComp* row = grid.wordComps[i];
    if (row->opened) continue;
    // Converted to code points so that the size counts letters, not bytes. The written letters are
    // taken as the start of the word, so their count is the index of the next one: with "C"
    // written of "CAT", the hint names "A".
    const size_t shown = w_utils::convert_to_w(row->getWritten()).size();
    // A row with all its letters written but not yet marked opened ends the search in silence,
    // rather than naming a letter of a later row.
    if (shown >= row->word.size()) return;
    say(fill("A11Y_HINT", {capitals(row->word.substr(shown, 1)), number(static_cast<long long>(i) + 1)}));
    return;
  }
}

void Announcer::coins(int32_t balance) { say(fill("A11Y_COINS", {number(balance)})); }

void Announcer::message(const std::string& text) { say(text); }

void Announcer::watchPanel(engine::Node* panel, const char* nameKey, std::string content) {
  // As a child of the panel, the voice enters and leaves with it, so no separate call is needed at
  // closing. A null panel is ignored.
  if (panel) panel->addChild(PanelVoice::create(text(nameKey), std::move(content)));
}

std::string Announcer::storeContent(engine::Node* store) {
  std::vector<std::string> packs;
  for (const coin_packs::Pack& p : coin_packs::kPacks) {
    // Packs come from the table, not from the tiles: without a store, a tile or a buy button, the
    // pack is still listed, but without a price.
    engine::Node* tile = store ? store->getChildByName(coin_packs::productName(p.productNumber)) : nullptr;
    auto* buy = tile ? dynamic_cast<engine::ui::PushButton*>(tile->getChildByName("buy")) : nullptr;
    const std::string price = buy ? buy->getTitleText() : "";
    const std::string credits = number(p.credits);
    std::string pack =
        price.empty() ? fill("A11Y_PACK_NO_PRICE", {credits}) : fill("A11Y_PACK", {credits, price});
    if (tile && tile->getChildByName("ribbon")) pack += ", " + text("STORE_HOT");
    packs.push_back(pack);
  }
  return joined(packs, "; ");
}

std::string Announcer::extraWordsContent(const std::vector<std::string>& words) {
  if (words.empty()) return text("EXTRA_NOWORD");
  std::vector<std::string> said;
  for (const auto& word : words) said.push_back(capitals(w_utils::convert_to_w(word)));
  return fill("A11Y_EXTRA_LIST", {joined(said, ", ")});
}

std::string Announcer::settingsContent() {
  // Reads entries 0 and 1, one pair of numbers for each language, so the result must hold both.
  auto progress = Localization::getInstance()->getCurrentLevelsOfLanguages();
  return fill("A11Y_SETTINGS_INFO", {number(progress[0].first), number(progress[0].second),
                                     number(progress[1].first), number(progress[1].second),
                                     text(SoundPlayer::getInstance()->soundOn ? "A11Y_ON" : "A11Y_OFF")});
}

void Announcer::levelComplete(const std::vector<std::u32string>& words) {
  if (words.empty()) return say(text("A11Y_COMPLETE_NONE"));
  std::vector<std::string> said;
  for (const auto& word : words) said.push_back(capitals(word));
  say(fill("A11Y_COMPLETE", {joined(said, ", ")}));
}

void Announcer::wheelPrize(int prize) { say(fill("A11Y_WHEEL_PRIZE", {number(prize)})); }

void Announcer::optionChanged(const char* nameKey, bool on) {
  say(fill("A11Y_OPTION", {text(nameKey), text(on ? "A11Y_ON" : "A11Y_OFF")}));
}

std::string Announcer::stateText(const SecretWordsView& grid, const LetterView& wheel, int32_t level,
                                 int32_t total) {
  std::vector<std::string> rows;
  for (size_t i = 0; i < grid.wordComps.size(); ++i) {
    const WordComp* row = grid.wordComps[i];
    const std::string n = number(static_cast<long long>(i) + 1);
    // The length is that of the hidden word, so an untouched row tells its length and nothing
    // more.
    const std::string length = count("A11Y_LETTERS", static_cast<long long>(row->word.size()));
    const std::u32string shown = w_utils::convert_to_w(row->getWritten());
    // The opened flag is tested first, so a found row is read as a whole word; an unfound row with
    // letters showing is spelled letter by letter.
    if (row->opened)
      rows.push_back(fill("A11Y_STATE_FOUND", {n, length, capitals(row->word)}));
    else if (!shown.empty())
      rows.push_back(fill("A11Y_STATE_SHOWN", {n, length, letterList(shown)}));
    else
      rows.push_back(fill("A11Y_STATE_OPEN", {n, length}));
  }
  // Rows are joined by "; " into one part, and the parts by ". ", so the grid is heard as one
  // sentence between the level and the rest.
  std::vector<std::string> parts{fill("A11Y_LEVEL_SHORT", {number(level), number(total)}),
                                 joined(rows, "; ")};
  const std::u32string typed = wheel.selectedWord();
  // An empty selection adds no part, so the joined text has no gap.
  if (!typed.empty()) parts.push_back(fill("A11Y_STATE_TYPED", {capitals(typed)}));
  parts.push_back(fill("A11Y_LETTER_ORDER", {letterList(wheel.tileLetters())}));
  parts.push_back(fill("A11Y_COINS", {number(Player::getInstance()->credit)}));
  return joined(parts, ". ");
}

void Announcer::fullState(const SecretWordsView& grid, const LetterView& wheel, int32_t level,
                          int32_t total) {
  say(stateText(grid, wheel, level, total));
}
