// Game screen assembly: the round's level (resumed or fresh) drawn as the grid, the wheel, the buttons
// and counters in their places, and the callbacks that tie them to the singletons.
#include "play/GameScene.h"

#include "Utils/LevelLoader.h"
#include "Utils/Localization.h"
#include "Utils/Player.h"
#include "Utils/callback_utils.h"
#include "Utils/layout_utils.h"
#include "engine/action/actions.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/key_value_store.h"
#include "engine/scene/scene.h"
#include "engine/ui/push_button.h"
#include "play/GameSceneLinks.h"
#include "play/GameSceneWidgets.h"
#include "play/LetterView.h"
#include "play/SecretWordsView.h"
#include "play/WordComp.h"
#include "services/Announcer.h"
#include "shell/GameConstants.h"

using engine::Label;
using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
using engine::ui::PushButton;

engine::Scene* GameScene::createScene() { return sceneWith(create(), "game: the game screen"); }

GameScene* GameScene::create() { return engine::createObject<GameScene>(); }

// The stages depend on each other: the round is chosen, opened, drawn and then saved. With
// Round::Start::none the method still returns true, so the screen stands with a message and the
// settings button but has no grid, wheel, keyboard listener or service callbacks, and nothing is
// saved.
bool GameScene::init() {
  if (!ZebBaseLayer::init(engine::Color4B{10, 10, 10, 0})) return false;
  addBackground();
  const Round::Start start = round_.choose();
  if (start == Round::Start::none) {
    showEndOfLevels();
    // Said when the end is reached, not again when a new frame lays the message out anew.
    Announcer::message(Localization::getInstance()->localize("NO_LEVEL_AVAILABLE"));
    return true;
  }
  // Reads the stored counter before saveGame() runs, because the first save of a fresh level also
  // stores the advanced counter.
  if (start == Round::Start::fresh) game_links::logLevelStart(LevelLoader::storedCounter());
  round_.open();
  // Both flags are false on the first build: the wheel gets a new shuffle, and the reward button
  // depends on whether a video is available. hadReward is ignored while again is false.
  addPlayViews(false, false);
  installServiceCallbacks();
  addKeyboard();
  saveGame();
  showStorageNotice();
  // After the save: the wheel asks the stored counter, which a fresh level stores with its state.
  addTutorial();
  // Said once the screen is shown: a screen built to replace another speaks after the other's last words.
  runAction(engine::CallFunc::create(
      [this] { Announcer::levelStarted(currentLevel, totalLevels, level.keywords.size(), round_.letters); }));
  // A level saved whole (the app closed during the completion wait) would otherwise never end.
  if (round_.isAllFound()) onAllWordsFound();
  return true;
}

// The callbacks capture this and are held outside the screen, so leaving them in place would let a
// later balance change or video report call into a destroyed object. Passing this as the owner
// keeps the callbacks of a screen that has already taken over.
GameScene::~GameScene() {
  game_links::clearAdCallbacks(this);
  callback_utils::clearIfOwned(Player::getInstance()->onCreditChanged, this);
}

// views_ holds a counted reference to each play view, so a view removed from the screen stays
// alive until this purge or until the list itself is cleared. The purge runs before the new node
// is added, so its parent test sees earlier views and not the new one.
void GameScene::addView(Node* node, int z) {
  // A view that went by itself (a pressed reward button) is let go when the next one comes.
  std::erase_if(views_, [this](const engine::RefPtr<Node>& view) { return view->getParent() != this; });
  addChild(node, z);
  views_.emplace_back(node);
}

void GameScene::addBackground() {
  // The cover is created with this as its parent, so it goes straight into views_; addView() would
  // add it as a child a second time.
  views_.emplace_back(layout_utils::addCover(this, "bg.jpg", getContentSize()));
}

void GameScene::showEndOfLevels() {
  const Size s = getContentSize();
  Label* message = Label::createWithTTF(Localization::getInstance()->localize("NO_LEVEL_AVAILABLE"),
                                        FONT_MAIN_TTF, 25, Size{0.8f * width(), 0},
                                        engine::TextHAlignment::center, engine::TextVAlignment::center);
  message->setAnchorPoint({0.5f, 0.5f});
  message->setPosition(s.width / 2, s.height / 2);
  addView(message);
  // The settings pane is the way to the other language, whose levels may still be untouched.
  addSettingsButton();
}

// The wheel must come before the extra-words and reward buttons, whose places are measured from
// its top edge. When again is true, hadReward alone decides about the reward button: with again
// true and hadReward false none is added, even if a video is available.
void GameScene::addPlayViews(bool again, bool hadReward) {
  addGrid();
  addWheel(again);
  addHintButton();
  addExtraWordsButton();
  addShuffleButton();
  addLevelCounter();
  addCoinButton();
  // A reward button stands from its video's report until it is pressed: built again as it was.
  if (again ? hadReward : game_links::isRewardedAdAvailable()) addRewardButton();
  addSettingsButton();
}

void GameScene::addGrid() {
  const Size s = getContentSize();
  SecretWordsView* view = SecretWordsView::create();
  view->setName("swv");
  view->setContentSize({width(), 0.5f * width()});
  view->initWithWords(level.keywords);
  view->setAnchorPoint({0.5f, 0.5f});
  // With a width of 400 and the area's top at 800, the centre lies at 660; the 400 by 200 box then
  // reaches from 560 to 760, leaving 40 units under the top.
  view->setPosition(0.5f * s.width, layoutArea.maxY() - 0.35f * width());
  // The rows show what the round holds: nothing on a fresh level, the saved or found letters else.
  view->loadWords(round_.written());
  // The opened flags are copied apart from the letters, row by row in the same order on both
  // sides. The double bound stops at the shorter list.
  for (size_t i = 0; i < view->wordComps.size() && i < round_.rows.size(); ++i)
    view->wordComps[i]->opened = round_.rows[i].opened;
  // Z-order 100 draws the grid over the views and panels added at 0. The extra-words panel is one
  // of those, which is why its placer keeps it below the grid's box.
  addView(view, 100);
}

void GameScene::addWheel(bool again) {
  LetterView* view = LetterView::create();
  view->setName("letterView");
  view->setContentSize({0.8f * width(), 0.8f * width()});
  if (again) {
    view->initArranged(round_.letters);
  } else {
    // Copied before shuffle() is called, so the wheel receives the letters in their old order
    // together with the shuffle's result, whatever the call does to round_.letters.
    const std::u32string unshuffled = round_.letters;
    view->initShuffled(unshuffled, round_.shuffle(LetterView::clockSeed()));
  }
  view->setAnchorPoint({0.5f, 0.5f});
  // The centre is 0.45 widths up and half the wheel is 0.4, so a gap of 0.05 widths stays below
  // it: 20 units at a width of 400.
  view->setPosition(0.5f * getContentSize().width, layoutArea.minY() + 0.45f * width());
  view->onWordEntered = [this](std::u32string word) { checkWord(std::move(word)); };
  // The view owns this callback, so the plain pointer it captures lives as long as the callback
  // does. The round learns the selected tiles before the word is drawn; relayout() needs them to
  // keep a half-typed word.
  view->onWordChanged = [this, view](std::u32string word) {
    round_.trace(view->selectedTiles());
    updateWrittenWord(std::move(word));
  };
  addView(view);
}

void GameScene::addHintButton() {
  PushButton* button = widgets::imageButton("btn_hint_new.png", true);
  button->setName("hintButton");
  widgets::scaleToWidth(button, 0.15f * width());
  button->setAnchorPoint({0, 0});
  button->setPosition(layoutArea.minX() + 1, layoutArea.minY() + 0.2f * button->getContentSize().height);
  addView(button);
  widgets::addTitleBelow(button, "GS_HINT");
  // Runs after the title is added, since the title hangs below the button and is the part that
  // could reach under the layout area. With the area starting at 0 the button keeps the place set
  // above.
  if (layoutArea.minY() > 0) layout_utils::keepAbove(button, layoutArea.minY());
  widgets::onTouchEnded(button, [this] { onHint(); });
}

void GameScene::addExtraWordsButton() {
  PushButton* button = widgets::imageButton("btn_table.png", true);
  button->setName("whitelistButton");
  widgets::scaleToWidth(button, 0.125f * width());
  button->setAnchorPoint({0, 0});
  button->setPosition(extraWordsButtonPlace());
  addView(button);
  widgets::onTouchEnded(button, [this] { onExtraWords(); });
}

void GameScene::addShuffleButton() {
  PushButton* button = widgets::imageButton("btn_shuffle_new.png", true);
  button->setName("shuffleButton");
  widgets::scaleToWidth(button, 0.15f * width());
  button->setAnchorPoint({1, 0});
  button->setPosition(layoutArea.maxX() - 1, layoutArea.minY() + 0.2f * button->getContentSize().height);
  widgets::addTitleBelow(button, "GS_SHUFFLE");
  addView(button);
  if (layoutArea.minY() > 0) layout_utils::keepAbove(button, layoutArea.minY());
  widgets::onTouchEnded(button, [this] { onShuffle(); });
}

void GameScene::addLevelCounter() {
  const Size s = getContentSize();
  Sprite* counter = Sprite::createWithSpriteFrameName("level_bg.png");
  counter->setPosition(0.5f * s.width, layoutArea.maxY());
  widgets::scaleToWidth(counter, 0.38f * width());
  counter->setAnchorPoint({0.5f, 1});
  addView(counter);
  std::string text = std::to_string(currentLevel) + "/" + std::to_string(totalLevels);
  Label* label = Label::createWithTTF(text, FONT_MAIN_TTF, 20);
  // The label is a child of the counter, so its position is measured in the counter's own content
  // size and follows the counter's scale.
  const Size box = counter->getContentSize();
  label->setPosition(0.5f * box.width, 0.7f * box.height);
  counter->addChild(label);
}

void GameScene::addTutorial() {
  // Applies to a resumed first level as well as a fresh one; the words come from the round, so
  // those already traced are left out.
  if (currentLevel != 1) return;
  std::vector<std::u32string> words = round_.tutorialWords();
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
  addView(button);
  const float w = button->getContentSize().width, h = button->getContentSize().height;

  Sprite* store = Sprite::createWithSpriteFrameName("btn_store.png");
  widgets::scaleToHeight(store, 0.5f * h);
  store->setPosition(0.3f * h, 0.6f * h);
  button->addChild(store);

  Label* balance =
      Label::createWithTTF(std::to_string(Player::getInstance()->credit), FONT_MAIN_TTF, 30,
                           Size{0.6f * w, 0}, engine::TextHAlignment::right, engine::TextVAlignment::center);
  // updateCoinCounter() finds the label by this name and parses its text to get the change: "120"
  // on the label and a new balance of 130 show "+10". The text must therefore stay a plain number.
  balance->setName("creditLabel");
  balance->setAnchorPoint({1, 0.5f});
  // Anchored at its right edge, the 0.6w wide text box spans 0.1w to 0.7w, to the left of the coin
  // centred at 0.8w.
  balance->setPosition(0.7f * w, 0.6f * h);
  button->addChild(balance);

  Sprite* coin = Sprite::createWithSpriteFrameName("coin_shart.png");
  widgets::scaleToHeight(coin, 0.45f * h);
  coin->setPosition(0.8f * w, 0.6f * h);
  button->addChild(coin);

  // Found by name: a relayout builds a new coin button.
  callback_utils::install(Player::getInstance()->onCreditChanged, this, [this](int32_t v) {
    if (Node* counter = coinButton()) GameScene::updateCoinCounter(counter, v);
  });
}

void GameScene::addRewardButton() {
  PushButton* button = widgets::imageButton("watch_ad.png", true);
  button->setName("rewardButton");
  widgets::scaleToWidth(button, 0.125f * width());
  button->setAnchorPoint({1, 0});
  button->setPosition(rewardButtonPlace());
  addView(button);
  // Listens directly instead of through widgets::onTouchEnded() because onWatchVideo() needs the
  // pressed button, which it removes from the screen.
  button->addTouchEventListener([this](engine::Object* sender, engine::ui::TouchEventType type) {
    if (type == engine::ui::TouchEventType::ended) onWatchVideo(static_cast<engine::Node*>(sender));
  });
  Label* caption = Label::createWithBMFont(FONT_BOLD_BM, Localization::getInstance()->localize("GS_ADS"));
  caption->setAnchorPoint({0.5f, 1});
  caption->setPosition(0.5f * button->getContentSize().width, 0);
  widgets::scaleToWidth(caption, button->getContentSize().width);
  button->addChild(caption);
}

// Installed once by init() and not with the views: onVideoReady() looks the button up by name and
// onVideoReward() goes to the round, so neither holds a view that a relayout replaces.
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
  addView(button);
  widgets::onTouchEnded(button, [this] { openSettings(); });
}

void GameScene::saveGame() { round_.save(); }

void GameScene::showStorageNotice() {
  // The flag is shared by all game screens of the run, so a later level does not repeat the
  // notice. A repaired store takes precedence, and once that message is shown the unreadable
  // balance is not reported in the same run.
  static bool shown = false;
  const char* key = engine::KeyValueStore::get().wasRepaired()  ? "PROGRESS_REPAIRED"
                    : Player::getInstance()->isFileUnreadable() ? "CREDIT_UNREADABLE"
                                                                : nullptr;
  if (!key || shown) return;
  shown = true;
  showNotification(Localization::getInstance()->localize(key));
}

std::string GameScene::savedState() const { return round_.savedState(); }

std::string GameScene::loadSavedData() { return Round::loadSavedData(); }

// Looked up by name at each call, since a relayout replaces the view; a stored pointer would go
// stale. The result is null while the end-of-levels message is shown.
SecretWordsView* GameScene::grid() const { return getChildByName<SecretWordsView>("swv"); }

LetterView* GameScene::wheel() const { return getChildByName<LetterView>("letterView"); }

Node* GameScene::coinButton() const { return getChildByName("coinButton"); }

// In the screen's own coordinates. The wheel must already be built, because the lookup is used
// without a null test. As placed by addWheel(), the top is 0.85 widths above the area's bottom:
// 340 for a width of 400 and a bottom at 0.
float GameScene::wheelTop() const {
  engine::Rect box = wheel()->getBoundingBox();
  return box.origin.y + box.size.height;
}

// The button is anchored at its bottom right corner, so it stands 5 units above the wheel's top.
// onHint() also puts the button back here before a new jump, so interrupted jumps do not add up.
Vec2 GameScene::rewardButtonPlace() const { return {layoutArea.maxX() - 4, wheelTop() + 5}; }

Vec2 GameScene::extraWordsButtonPlace() const { return {layoutArea.minX() + 4, wheelTop() + 5}; }

Vec2 GameScene::aboveWheel() const {
  return {0.5f * getContentSize().width, wheelTop() + 0.04f * getContentSize().height};
}
