// The game screen: the level in play with its word grid, letter wheel, buttons and counters. It
// checks traced words, answers with reactions, keeps the level's state saved and hands a solved
// level to the level complete screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Utils/LevelObject.h"
#include "engine/input/keyboard.h"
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
  static constexpr int32_t kHintCost = 50, kVideoReward = 50, kWordReward = 1;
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

  // Writes the level's state under the language's "GS_GAMEDATA" key (a fresh level's first state
  // together with the advanced level counter).
  void saveGame();
  // The level's state as saveGame() stores it; "" while there is no grid.
  std::string savedState() const;
  // The saved state text of the current language, "{}" when there is none.
  static std::string loadSavedData();

  // Shows the word being traced above the wheel (nothing for the empty word).
  void updateWrittenWord(std::u32string word);
  // Judges a traced word: target word, extra word or neither; pays and reacts.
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
  bool onKey(const engine::KeyEvent& event);
  bool onTypedText(const std::string& utf8);

  // False while the screen shows the end-of-levels message instead of a level.
  bool isPlaying() const { return playing; }

  LevelObject level;                // the level in play
  int32_t currentLevel = 0;         // the level number shown to the player
  int32_t totalLevels = 0;          // the number of levels of the language
  std::vector<std::string> whites;  // extra words found in this level, in order, UTF-8
  std::vector<std::string> users;   // target words traced in this level, in order, UTF-8

 private:
  // Level choice.
  bool startFreshLevel();
  bool resumeLevel(const std::string& saved, std::vector<std::u32string>& written);
  // Tells the player, once a run, that the store was repaired or that the balance cannot be read.
  void showStorageNotice();
  // The level at the counter's last start (the one in play), from its start; false when none.
  bool replayLevelInPlay();
  void showEndOfLevels();

  // Assembly.
  void buildPlayScreen(const std::vector<std::u32string>& written, bool resumed);
  void addGrid(const std::vector<std::u32string>& written, bool resumed);
  void addWheel();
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
  // The panel drawn on top of the level (store, extra words, settings, message), or nullptr;
  // withMessage counts the sliding message, which does not stop play.
  engine::Node* topPanel(bool withMessage) const;
  bool closeTopPanel();

  // Word checking and completion.
  void acceptTargetWord(const std::u32string& word, const std::string& utf8);
  void acceptExtraWord(const std::string& utf8);
  // A found word pays once: new to `found`, it is kept, saved and paid; seen before, it is neutral.
  void collectWord(std::vector<std::string>& found, const std::string& utf8);
  // Saves the state and changes the balance as one step that a kill cannot split.
  void saveGameAndChangeCredit(int32_t delta);
  void jumpExtraWordsButton();
  void finishLevel();

  // Children and sizes.
  SecretWordsView* grid() const;
  LetterView* wheel() const;
  float wheelTop() const;
  engine::Vec2 rewardButtonPlace() const;
  engine::Vec2 aboveWheel() const;
  float width() const { return layoutRect.size.width; }

  bool playing = false;
  int32_t startedCounter = 0;  // a fresh level's counter, stored with its first saved state
};
