// The game's announcements: what changes on screen, said in words in the current language through
// the engine's announcement service. Screens call one function where a thing happens; the
// sentences are built here from the localization table's spoken texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Node;
}  // namespace engine
class LetterView;
class SecretWordsView;

class Announcer {
 public:
  // What became of a traced or typed word.
  enum class Result { found, foundAgain, extra, extraAgain, notWord };

  // At launch: the description of the game's surface in the current language.
  static void start();

  // A level is on screen: its number, its count of words and the wheel's letters.
  static void levelStarted(int32_t level, int32_t total, size_t words, const std::u32string& letters);
  // The wheel's letters in their new order (after a shuffle).
  static void letters(const std::u32string& letters);
  // The result of an entered word (assertive: the player waits for it).
  static void wordResult(Result result, const std::u32string& word);
  // Says which letter the next hint opens, and in which word; call it just before the hint.
  static void hint(const SecretWordsView& grid);
  // The coin balance after a change.
  static void coins(int32_t balance);
  // A message the screen shows (not enough coins, no level left).
  static void message(const std::string& text);
  // Says that panel opened (with content, when given) and, when it is taken off a screen still in
  // play, that it closed. nameKey is the text key of the panel's name.
  static void watchPanel(engine::Node* panel, const char* nameKey, std::string content = "");
  // What the store offers, read from its pack tiles.
  static std::string storeContent(engine::Node* store);
  // The extra words found so far, or the panel's own message when there are none.
  static std::string extraWordsContent(const std::vector<std::string>& words);
  // Both languages' progress and the sound switch, as the settings pane shows them.
  static std::string settingsContent();
  // The level complete screen and the list of written words.
  static void levelComplete(const std::vector<std::u32string>& words);
  // The wheel of fortune stopped on prize coins.
  static void wheelPrize(int prize);
  // An accessibility option was switched (nameKey names it).
  static void optionChanged(const char* nameKey, bool on);
  // The whole state of the level: the grid row by row, the typed word, the wheel's letters, coins.
  static void fullState(const SecretWordsView& grid, const LetterView& wheel, int32_t level, int32_t total);
  // The sentence fullState says.
  static std::string stateText(const SecretWordsView& grid, const LetterView& wheel, int32_t level,
                               int32_t total);

  // Helpers of the sentences, public for tests: the text of key with {1}, {2}, ... filled in; a
  // number written the language's way (5,000 and 5.000); letters as capitals joined by commas.
  static std::string fill(const std::string& key, const std::vector<std::string>& args);
  static std::string number(long long n);
  static std::string letterList(const std::u32string& letters);
  // A word in the language's capitals.
  static std::string capitals(const std::u32string& word);
  // "1 word", "4 words" (the key prefix names the noun: "A11Y_WORDS", "A11Y_LETTERS").
  static std::string count(const char* keyPrefix, long long n);
};
