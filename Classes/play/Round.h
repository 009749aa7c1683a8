// The level in play as plain data and rules: the level and its wheel letters in their order, the
// grid's rows, the target and extra words found, the word rule and what it pays, hints, and the saved
// state. The game screen and its widgets draw it and hand it input; it knows no scene, and a new
// frame builds new views over the same round.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Utils/LevelObject.h"
#include "Utils/SavedLevel.h"

class Round {
 public:
  // Coins per hint, per rewarded video and per new word.
  static constexpr int32_t kHintCost = 50, kVideoReward = 50, kWordReward = 1;
  // Seconds between the last row opening and the level complete screen.
  static constexpr float kCompletionWait = 1.2f;

  // How a round began: no level to play, a fresh level from the counter, or the saved level.
  enum class Start { none, fresh, resumed };
  // What a traced word is: one of the level's target words, a word of the list, or neither.
  enum class Kind { target, extra, other };
  // The answer the player sees and hears: a new word, a word found before, not a word, nothing.
  enum class Reaction { none, positive, negative, neutral };
  // The word rule's answer for one traced word.
  struct Verdict {
    Kind kind = Kind::other;
    Reaction reaction = Reaction::none;
    int32_t coins = 0;  // paid for the word
  };
  // One grid row as the player sees it: the first `shown` letters of its word; opened once complete.
  struct Row {
    size_t shown = 0;
    bool opened = false;
  };

  // Picks the level: the saved one of the current language when it can be resumed, else the one
  // at the counter; Start::none (nothing else done) when no level is left or its file has no words.
  Start choose();
  // Opens the chosen level: a fresh level is marked as seen, the numbers shown are read, and the
  // state is saved once (a fresh level's together with the advanced counter).
  void open();
  // True between open() and the end of the round.
  bool isPlaying() const { return playing_; }

  // The word rule, without changing anything.
  Verdict judge(const std::u32string& word) const;
  // Carries out judge(word)'s verdict: opens the row, keeps a new word, pays and saves it.
  void settle(const std::u32string& word, const Verdict& verdict);
  // judge and settle in one step.
  Verdict enter(const std::u32string& word);

  // True when a hint can be bought now: a row is incomplete and the balance covers its price.
  bool canBuyHint() const;
  // One letter of the first incomplete row, paid and saved; false (nothing done) unless canBuyHint().
  bool buyHint();
  // Pays a watched rewarded video.
  void rewardVideo();

  // True when every row is opened (also for a level without rows).
  bool isAllFound() const;
  // True the first time it is called with every row opened: the wait before the level complete
  // screen starts then, and only then.
  bool beginCompletion();
  // True once the wait before the level complete screen has begun.
  bool isCompleting() const { return completing_; }
  // Ends the round: the saved state becomes "{}"; the words written (found target words, then extra
  // words), shortest first, for the level complete screen.
  std::vector<std::u32string> finish();

  // The target words the first level's hand still has to show: those not traced yet, in level order.
  std::vector<std::u32string> tutorialWords() const;
  // Reorders the wheel's letters by the shuffle a seed gives; returns that shuffle (shuffleOrder).
  std::vector<size_t> shuffle(uint32_t seed);
  // The wheel's shuffle for count tiles: item k of the new order is item order[k] of the old one.
  static std::vector<size_t> shuffleOrder(size_t count, uint32_t seed);
  // Records the tiles of the word being traced (indices into letters, in tracing order).
  void trace(std::vector<size_t> tiles);
  // The word the traced tiles spell.
  std::u32string tracedWord() const;

  // The rows' shown prefixes as wide words, in row order (what the grid restores).
  std::vector<std::u32string> written() const;
  // Writes the state under the language's "GS_GAMEDATA" key.
  void save();
  // The state as save() stores it; "" while no level is open.
  std::string savedState() const;
  // The saved state text of the current language, "{}" when there is none.
  static std::string loadSavedData();
  // The 0-based index of the level in play that analytics report: the stored counter minus one.
  static int32_t reportedIndex();

  LevelObject level;                // the level in play
  int32_t currentLevel = 0;         // the level number shown to the player
  int32_t totalLevels = 0;          // the number of levels of the language
  std::vector<std::string> whites;  // extra words found in this level, in order, UTF-8
  std::vector<std::string> users;   // target words traced in this level, in order, UTF-8
  std::u32string letters;           // the wheel's letters in the order of its tiles' places
  std::vector<Row> rows;            // one per target word, in the order of level.keywords
  std::vector<size_t> traced;       // the tiles of the word being traced

 private:
  bool resume(const std::string& saved);
  // The level at the counter's last start (the one in play), from its start; false when none.
  bool replayLevelInPlay();
  bool pickFresh();
  int rowOf(const std::u32string& word) const;
  // The one place where coins and the saved state reach the store: the state alone, the coins
  // alone, or both in one commit that a stop cannot split.
  void commit(int32_t coins, bool withState);
  SavedLevel state() const;
  void clearState();
  void checkInvariants() const;

  int32_t startedCounter_ = 0;  // a fresh level's counter, stored with its first saved state
  bool fresh_ = false;
  bool playing_ = false;
  bool completing_ = false;
};
