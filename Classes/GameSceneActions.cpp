// The game screen's buttons and service reports: hint, extra words, shuffle, store, settings, the
// rewarded video, and the animated coin counter that follows every change of the balance.
#include <climits>
#include <cstdlib>

#include "ExtraWordsView.h"
#include "GameConstants.h"
#include "GameScene.h"
#include "GameSceneLinks.h"
#include "GameSceneWidgets.h"
#include "LetterView.h"
#include "Player.h"
#include "SecretWordsView.h"
#include "SoundPlayer.h"
#include "Utils/Localization.h"
#include "Utils/color_utils.h"
#include "Utils/w_utils.h"
#include "engine/base/random.h"
#include "engine/nodes/label.h"
#include "engine/platform/key_value_store.h"
#include "engine/scene/actions.h"

using namespace engine;

namespace {

constexpr const char* kStoreOnceKey = "IsFirstOfSessionWithoutMoney";

// Only a gain needs its sign added, since to_string already writes the minus: 25 gives "+25", -25
// gives "-25", and 0 stays "0".
std::string changeText(int d) { return d >= 1 ? "+" + std::to_string(d) : std::to_string(d); }

Color3B rgb(Color4B c) { return {c.r, c.g, c.b}; }

}  // namespace

// A hint that can be paid for is given first and charged after. Otherwise the player is pointed to
// the ways of getting coins: the reward button jumps if it is there, a notification shows, and the
// store may open.
void GameScene::onHint() {
  SecretWordsView* view = grid();
  if (view->isAllFound()) return;
  if (Player::getInstance()->credit >= kHintCost) {
    view->giveHint();
    // LevelLoader::getLevel stores the counter one higher as it hands out a level, so the level in
    // play is the counter minus one.
    game_links::logHintUse(widgets::storedLevelCounter() - 1);
    saveGameAndChangeCredit(-kHintCost);
    return;
  }
  if (Node* reward = getChildByName("rewardButton")) {
    // As with the extra-words button: a new jump starts from the button's place, not from mid-air.
    reward->stopActionByTag(kJumpTag);
    reward->setPosition(getContentSize().width - 4, wheelTop() + 5);
    reward->runAction(Sequence::create(JumpBy::create(0.8f, {0, 0}, 10, 3)))->setTag(kJumpTag);
  }
  showNotification(Localization::getInstance()->localize("NO_CHIP_NOTIFICATION"));
  KeyValueStore& store = KeyValueStore::get();
  // A missing flag reads as true, so the first hint the player cannot pay for opens the store. The
  // flag is cleared before that, and later failures show only the notification.
  if (store.getBool(kStoreOnceKey, true)) {
    store.setBool(kStoreOnceKey, false);
    openStore();
  }
}

void GameScene::onExtraWords() {
  ExtraWordsView* panel = ExtraWordsView::create();
  panel->setContentSize(layoutRect.size);
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(0.5f * getContentSize().width, 0.5f * getContentSize().height);
  std::vector<std::u32string> words;
  // The found words are kept as byte strings, while the panel takes wide ones.
  for (const auto& word : whites) words.push_back(w_utils::convert_to_w(word));
  panel->initWithWords(words);
  addChild(panel);
}

void GameScene::onShuffle() {
  wheel()->shuffle();
  SoundPlayer::playSound(SHUFFLE);
}

void GameScene::openStore() {
  ZebBaseLayer* store = game_links::createStore();
  // createStore may return null, and then nothing is opened.
  if (!store) return;
  // Both sides come from the width: with width() at 1000 the store is 800 by 900, whatever the
  // screen's height.
  const Size s = getContentSize(), size{0.8f * width(), 0.9f * width()};
  store->setContentSize(size);
  store->setPosition((s.width - size.width) / 2, (s.height - size.height) / 2);
  game_links::initStore(store);
  store->addTouchHandler(true);
  addChild(store, INT_MAX);
}

void GameScene::openSettings() {
  if (Node* pane = game_links::createSettingsPane()) addChild(pane, INT_MAX);
}

void GameScene::onWatchVideo(Node* button) {
  game_links::showRewardedAd();
  button->removeFromParent();
}

void GameScene::onVideoReady() {
  // The name check keeps a repeated report from adding a second button. onWatchVideo removes the
  // button, so the next report can add it again.
  if (!getChildByName("rewardButton")) addRewardButton();
}

void GameScene::onVideoReward() { Player::getInstance()->changeCredit(kVideoReward); }

// The label's own text serves as the old balance. With "125" shown and v at 100, d is -25: a "-25"
// in the negative colour floats up and the label then reads "100".
void GameScene::updateCoinCounter(Node* coinButton, int32_t v) {
  auto* balance = coinButton->getChildByName<Label>("creditLabel");
  if (!balance) return;
  const int d = v - std::atoi(balance->getString().c_str());
  const Size box = coinButton->getContentSize();
  Label* change = Label::createWithBMFont(FONT_BOLD_BM, changeText(d));
  change->setAnchorPoint({0.5f, 0.5f});
  change->setPosition(0.5f * box.width, 0.5f * box.height);
  change->setColor(rgb(d >= 0 ? color_utils::positive_reaction() : color_utils::negative_reaction()));
  widgets::scaleToHeight(change, box.height);
  coinButton->addChild(change, 100);
  const float rise = static_cast<float>(random::uniformInt(10, 20));
  // The parallel part lasts as long as its longest action, 1.5 seconds, and RemoveSelf then takes
  // the label away so that labels do not pile up on the button.
  change->runAction(Sequence::create(
      Spawn::create(ScaleBy::create(1.5f, 1.5f), FadeTo::create(1.5f, 50), MoveBy::create(1.3f, {0, rise})),
      RemoveSelf::create()));
  // The new balance is written at once, not after the animation, so a change that follows quickly
  // is measured from the right number.
  balance->setString(std::to_string(v));
}
