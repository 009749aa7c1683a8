// The game screen: draws the level in play (its Round) with the word grid, the letter wheel, the
// buttons and the counters, and hands the round the player's input. It hands a solved level to the
// level complete screen, and lays itself out again for a new frame over the same round.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Utils/LevelObject.h"
#include "engine/base/object.h"
#include "engine/input/keyboard.h"
#include "play/Round.h"
#include "shell/ZebBaseLayer.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine
class LetterView;
class SecretWordsView;

class GameScene : public ZebBaseLayer {
 public:
  // Reaction kinds of react().
  static constexpr int kPositive = 0, kNegative = 1, kNeutral = 2;
  // Coins per hint, per rewarded video and per new word.
  static constexpr int32_t kHintCost = Round::kHintCost, kVideoReward = Round::kVideoReward,
                           kWordReward = Round::kWordReward;
  // Tag of the extra-words button's jump and of the pending level completion.
  static constexpr int kJumpTag = 1234, kCompletionTag = 4321;

  // A new scene holding a new game screen as its only child (an empty scene if it cannot be built).
  static engine::Scene* createScene();
  // Constructs and initialises a game screen; nullptr when the base layer cannot initialise.
  static GameScene* create();
  // Chooses the level (saved or next), builds the screen around it and saves it once.
  using ZebBaseLayer::init;  // keeps init(color) callable beside init()
  bool init() override;
  // Clears the singleton callbacks this screen installed, unless a newer screen replaced them.
  ~GameScene() override;
  // Builds the play views again for the visible size over the same round: the letter order, the
  // typed word, the found words and hinted letters stay, the wait before the level complete screen
  // goes on, nothing sounds again; the panels on top (store, settings, extra words, message) stay.
  void relayout() override;

  // Writes the level's state under the language's "GS_GAMEDATA" key (a fresh level's first state
  // together with the advanced level counter).
  void saveGame();
  // The level's state as saveGame() stores it; "" while there is no grid.
  std::string savedState() const;
  // The saved state text of the current language, "{}" when there is none.
  static std::string loadSavedData();

  // Shows the word being traced above the wheel (nothing for the empty word).
  void updateWrittenWord(std::u32string word);
  // Judges a traced word by the round's rule, opens its row, pays and reacts.
  void checkWord(std::u32string word);
  // Plays the sound and the animated text of a reaction kind.
  void react(int kind);
  // Slides a message panel in from the top for 2.4 s, replacing any shown one.
  void showNotification(std::string text);
  // Called when every row is open: 1.2 s later the level complete screen replaces this one.
  void onAllWordsFound();

  // Button actions (they run when a touch on the button ends).
  void onHint();
  void onExtraWords();
  void onShuffle();
  void openStore();
  void openSettings();
  // Starts a rewarded video and takes the pressed reward button away.
  void onWatchVideo(engine::Node* button);
  // A rewarded video became ready: puts the reward button up when it is missing.
  void onVideoReady();
  // A rewarded video was watched: pays its coins.
  void onVideoReward();
  // Shows the balance v on the coin button with a rising change label.
  static void updateCoinCounter(engine::Node* coinButton, int32_t v);

  // Keyboard play: keys and typed letters of the game screen (GameSceneKeys.cpp).
  static constexpr engine::Key kHintKey = engine::Key::f1, kExtraWordsKey = engine::Key::f2;
  // F3 (and a typed "?") says the whole state of the level.
  static constexpr engine::Key kStateKey = engine::Key::f3;
  bool onKey(const engine::KeyEvent& event);
  bool onTypedText(const std::string& utf8);
  // The word the meaning key shows: the typed word once it is found, else the word found last.
  std::u32string meaningKeyWord() const;

  // False while the screen shows the end-of-levels message instead of a level.
  bool isPlaying() const { return round_.isPlaying() || round_.isCompleting(); }
  // The level in play.
  Round& round() { return round_; }
  const Round& round() const { return round_; }

 private:
  Round round_;

 public:
  // The round's facts under the game screen's own names.
  LevelObject& level = round_.level;                 // the level in play
  int32_t& currentLevel = round_.currentLevel;       // the level number shown to the player
  int32_t& totalLevels = round_.totalLevels;         // the number of levels of the language
  std::vector<std::string>& whites = round_.whites;  // extra words found in this level, in order, UTF-8
  std::vector<std::string>& users = round_.users;    // target words traced in this level, in order, UTF-8

 private:
  // Assembly (GameScene.cpp): the views of the round; again, they are built over a round in play.
  void addBackground();
  void showEndOfLevels();
  // Tells the player, once a run, that the store was repaired or that the balance cannot be read.
  void showStorageNotice();
  void addPlayViews(bool again, bool hadReward);
  void addGrid();
  void addWheel(bool again);
  void addHintButton();
  void addExtraWordsButton();
  void addShuffleButton();
  void addLevelCounter();
  void addTutorial();
  void addCoinButton();
  void addRewardButton();
  void addSettingsButton();
  void installServiceCallbacks();
  void addKeyboard();
  // Keeps node as a play view: relayout() takes it away and builds it anew.
  void addView(engine::Node* node, int z = 0);
  // The panel drawn on top of the level (store, extra words, settings, message), or nullptr;
  // withMessage counts the sliding message, which does not stop play.
  engine::Node* topPanel(bool withMessage) const;
  bool closeTopPanel();

  // Word checking and completion (GameSceneWords.cpp).
  void drawVerdict(const std::u32string& word, const Round::Verdict& verdict);
  void jumpExtraWordsButton();
  void placeReaction(engine::Node* label) const;
  void finishLevel();
  // Debug builds: the grid shows what the round holds.
  void checkGridMatchesRound() const;

  // Children and sizes.
  SecretWordsView* grid() const;
  LetterView* wheel() const;
  engine::Node* coinButton() const;
  float wheelTop() const;
  engine::Vec2 rewardButtonPlace() const;
  engine::Vec2 extraWordsButtonPlace() const;
  engine::Vec2 aboveWheel() const;
  float width() const { return layoutRect.size.width; }

  std::vector<engine::RefPtr<engine::Node>> views_;      // the play views, for relayout()
  std::vector<engine::RefPtr<engine::Node>> reactions_;  // the reaction texts, moved by relayout()
  std::u32string lastFound_;                             // the target or extra word entered last
};
