// Game screen assembly: the choice of level (resumed or fresh), the grid, the wheel, the buttons
// and counters in their places, and the callbacks that tie them to the singletons.
#include "play/GameScene.h"

#include <algorithm>
#include <climits>

#include "Utils/LevelLoader.h"
#include "Utils/Localization.h"
#include "Utils/Player.h"
#include "Utils/callback_utils.h"
#include "Utils/layout_utils.h"
#include "Utils/level_utils.h"
#include "Utils/w_utils.h"
#include "engine/base/log.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/scene.h"
#include "engine/ui/push_button.h"
#include "play/GameSceneLinks.h"
#include "play/GameSceneWidgets.h"
#include "play/LetterView.h"
#include "play/SecretWordsView.h"
#include "shell/GameConstants.h"

using engine::Label;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
using engine::ui::PushButton;

engine::Scene* GameScene::createScene() { return sceneWith(create(), "game: the game screen"); }

GameScene* GameScene::create() { return engine::createObject<GameScene>(); }

bool GameScene::init() {
  if (!ZebBaseLayer::init(engine::Color4B{10, 10, 10, 0})) return false;
  layout_utils::addCover(this, "bg.jpg", getContentSize());
  std::vector<std::u32string> written;
  std::string saved = loadSavedData();
  bool resumed = resumeLevel(saved, written);
  if (!resumed && !startFreshLevel()) {
    showEndOfLevels();
    return true;
  }
  buildPlayScreen(written, resumed);
  return true;
}

GameScene::~GameScene() {
  game_links::clearAdCallbacks(this);
  callback_utils::clearIfOwned(Player::getInstance()->onCreditChanged, this);
}

bool GameScene::startFreshLevel() {
  LevelLoader loader;
  if (!loader.anyLevelAvailable()) return false;
  // A level file that is missing or has no words cannot be played; the counter stays where it is so
  // a fixed file plays next time instead of being skipped.
  level = loader.getLevel(true);
  if (level.keywords.empty()) {
    engine::log("game: level %s has no target words", LevelLoader::levelPath(loader.playedLevel).c_str());
    return false;
  }
  // The advanced counter is stored with the level's first saved state (saveGame).
  startedCounter = loader.playedLevel + 1;
  game_links::logLevelStart(loader.playedLevel);
  level_utils::validateLevelId(level.levelId);
  return true;
}

void GameScene::showEndOfLevels() {
  const Size s = getContentSize();
  Label* message = Label::createWithTTF(Localization::getInstance()->localize("NO_LEVEL_AVAILABLE"),
                                        FONT_MAIN_TTF, 25, Size{0.8f * width(), 0},
                                        engine::TextHAlignment::center, engine::TextVAlignment::center);
  message->setAnchorPoint({0.5f, 0.5f});
  message->setPosition(s.width / 2, s.height / 2);
  addChild(message);
  // The settings pane is the way to the other language, whose levels may still be untouched.
  addSettingsButton();
}

void GameScene::buildPlayScreen(const std::vector<std::u32string>& written, bool resumed) {
  LevelLoader loader;
  currentLevel = startedCounter > 0 ? startedCounter : loader.currentlyPlayedLevel();
  totalLevels = loader.totalLevelAvailable();
  addGrid(written, resumed);
  addWheel();
  addHintButton();
  addExtraWordsButton();
  addShuffleButton();
  addLevelCounter();
  addCoinButton();
  if (game_links::isRewardedAdAvailable()) addRewardButton();
  installServiceCallbacks();
  addSettingsButton();
  addKeyboard();
  playing = true;
  saveGame();
  // After the save: the wheel asks the stored counter, which a fresh level stores with its state.
  addTutorial();
  // A level saved whole (the app closed during the completion wait) would otherwise never end.
  if (grid()->isAllFound()) onAllWordsFound();
}

void GameScene::addGrid(const std::vector<std::u32string>& written, bool resumed) {
  const Size s = getContentSize();
  SecretWordsView* view = SecretWordsView::create();
  view->setName("swv");
  view->setContentSize({width(), 0.5f * width()});
  view->initWithWords(level.keywords);
  view->setAnchorPoint({0.5f, 0.5f});
  view->setPosition(0.5f * s.width, layoutArea.maxY() - 0.35f * width());
  if (resumed) view->loadWords(written);
  view->onAllFound = [this] { onAllWordsFound(); };
  addChild(view, 100);
}

void GameScene::addWheel() {
  LetterView* view = LetterView::create();
  view->setName("letterView");
  view->setContentSize({0.8f * width(), 0.8f * width()});
  view->initWithLetters(level.keywords.back());
  view->setAnchorPoint({0.5f, 0.5f});
  view->setPosition(0.5f * getContentSize().width, layoutArea.minY() + 0.45f * width());
  view->onWordEntered = [this](std::u32string word) { checkWord(std::move(word)); };
  view->onWordChanged = [this](std::u32string word) { updateWrittenWord(std::move(word)); };
  addChild(view);
}

void GameScene::addHintButton() {
  PushButton* button = widgets::imageButton("btn_hint_new.png", true);
  button->setName("hintButton");
  widgets::scaleToWidth(button, 0.15f * width());
  button->setAnchorPoint({0, 0});
  button->setPosition(layoutArea.minX() + 1, layoutArea.minY() + 0.2f * button->getContentSize().height);
  addChild(button);
  widgets::addTitleBelow(button, "GS_HINT");
  if (layoutArea.minY() > 0) layout_utils::keepAbove(button, layoutArea.minY());
  widgets::onTouchEnded(button, [this] { onHint(); });
}

void GameScene::addExtraWordsButton() {
  PushButton* button = widgets::imageButton("btn_table.png", true);
  button->setName("whitelistButton");
  widgets::scaleToWidth(button, 0.125f * width());
  button->setAnchorPoint({0, 0});
  button->setPosition(layoutArea.minX() + 4, wheelTop() + 5);
  addChild(button);
  widgets::onTouchEnded(button, [this] { onExtraWords(); });
}

void GameScene::addShuffleButton() {
  PushButton* button = widgets::imageButton("btn_shuffle_new.png", true);
  button->setName("shuffleButton");
  widgets::scaleToWidth(button, 0.15f * width());
  button->setAnchorPoint({1, 0});
  button->setPosition(layoutArea.maxX() - 1, layoutArea.minY() + 0.2f * button->getContentSize().height);
  widgets::addTitleBelow(button, "GS_SHUFFLE");
  addChild(button);
  if (layoutArea.minY() > 0) layout_utils::keepAbove(button, layoutArea.minY());
  widgets::onTouchEnded(button, [this] { onShuffle(); });
}

void GameScene::addLevelCounter() {
  const Size s = getContentSize();
  Sprite* counter = Sprite::createWithSpriteFrameName("level_bg.png");
  counter->setPosition(0.5f * s.width, layoutArea.maxY());
  widgets::scaleToWidth(counter, 0.38f * width());
  counter->setAnchorPoint({0.5f, 1});
  addChild(counter);
  std::string text = std::to_string(currentLevel) + "/" + std::to_string(totalLevels);
  Label* label = Label::createWithTTF(text, FONT_MAIN_TTF, 20);
  const Size box = counter->getContentSize();
  label->setPosition(0.5f * box.width, 0.7f * box.height);
  counter->addChild(label);
}

void GameScene::addTutorial() {
  if (currentLevel != 1) return;
  std::vector<std::u32string> words;
  for (const auto& word : level.keywords) {
    if (std::find(users.begin(), users.end(), w_utils::convert(word)) == users.end()) words.push_back(word);
  }
  // Every word traced already: the level is complete and there is nothing left to show.
  if (!words.empty()) wheel()->showTutorial(std::move(words));
}

void GameScene::addCoinButton() {
  PushButton* button = widgets::imageButton("coin_bg.png", false);
  button->setName("coinButton");
  widgets::scaleToWidth(button, 0.32f * width());
  button->setAnchorPoint({1, 1});
  button->setPosition(layoutArea.maxX() - 1, layoutArea.maxY() - 1);
  widgets::onTouchEnded(button, [this] { openStore(); });
  addChild(button);
  const float w = button->getContentSize().width, h = button->getContentSize().height;

  Sprite* store = Sprite::createWithSpriteFrameName("btn_store.png");
  widgets::scaleToHeight(store, 0.5f * h);
  store->setPosition(0.3f * h, 0.6f * h);
  button->addChild(store);

  Label* balance =
      Label::createWithTTF(std::to_string(Player::getInstance()->credit), FONT_MAIN_TTF, 30,
                           Size{0.6f * w, 0}, engine::TextHAlignment::right, engine::TextVAlignment::center);
  balance->setName("creditLabel");
  balance->setAnchorPoint({1, 0.5f});
  balance->setPosition(0.7f * w, 0.6f * h);
  button->addChild(balance);

  Sprite* coin = Sprite::createWithSpriteFrameName("coin_shart.png");
  widgets::scaleToHeight(coin, 0.45f * h);
  coin->setPosition(0.8f * w, 0.6f * h);
  button->addChild(coin);

  callback_utils::install(Player::getInstance()->onCreditChanged, this,
                          [button](int32_t v) { GameScene::updateCoinCounter(button, v); });
}

void GameScene::addRewardButton() {
  PushButton* button = widgets::imageButton("watch_ad.png", true);
  button->setName("rewardButton");
  widgets::scaleToWidth(button, 0.125f * width());
  button->setAnchorPoint({1, 0});
  button->setPosition(rewardButtonPlace());
  addChild(button);
  button->addTouchEventListener([this](engine::Object* sender, engine::ui::TouchEventType type) {
    if (type == engine::ui::TouchEventType::ended) onWatchVideo(static_cast<engine::Node*>(sender));
  });
  Label* caption = Label::createWithBMFont(FONT_BOLD_BM, Localization::getInstance()->localize("GS_ADS"));
  caption->setAnchorPoint({0.5f, 1});
  caption->setPosition(0.5f * button->getContentSize().width, 0);
  widgets::scaleToWidth(caption, button->getContentSize().width);
  button->addChild(caption);
}

void GameScene::installServiceCallbacks() {
  game_links::setAdCallbacks(
      this, [this] { onVideoReady(); }, [this] { onVideoReward(); });
}

void GameScene::addSettingsButton() {
  PushButton* button = widgets::imageButton("btn_settings.png", true);
  button->setName("settingsButton");
  widgets::scaleToWidth(button, 0.125f * width());
  button->setAnchorPoint({0, 1});
  button->setPosition(layoutArea.minX() + 1, layoutArea.maxY() - 1);
  addChild(button);
  widgets::onTouchEnded(button, [this] { openSettings(); });
}

SecretWordsView* GameScene::grid() const { return getChildByName<SecretWordsView>("swv"); }

LetterView* GameScene::wheel() const { return getChildByName<LetterView>("letterView"); }

float GameScene::wheelTop() const {
  engine::Rect box = wheel()->getBoundingBox();
  return box.origin.y + box.size.height;
}

Vec2 GameScene::rewardButtonPlace() const { return {layoutArea.maxX() - 4, wheelTop() + 5}; }

Vec2 GameScene::aboveWheel() const {
  return {0.5f * getContentSize().width, wheelTop() + 0.04f * getContentSize().height};
}
