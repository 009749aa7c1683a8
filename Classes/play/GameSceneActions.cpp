// The game screen's buttons and service reports: hint, extra words, shuffle, store, settings, the
// rewarded video, and the animated coin counter that follows every change of the balance.
#include <climits>
#include <cstdlib>

#include "Utils/AccessibilityOptions.h"
#include "Utils/Localization.h"
#include "Utils/color_utils.h"
#include "Utils/w_utils.h"
#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/nodes/label.h"
#include "engine/platform/key_value_store.h"
#include "play/ExtraWordsView.h"
#include "play/GameScene.h"
#include "play/GameSceneLinks.h"
#include "play/GameSceneWidgets.h"
#include "play/LetterView.h"
#include "play/SecretWordsView.h"
#include "services/Announcer.h"
#include "services/SoundPlayer.h"
#include "shell/GameConstants.h"

using namespace engine;

namespace {

constexpr const char* kStoreOnceKey = "IsFirstOfSessionWithoutMoney";

// Formatted in one go: GCC 12 misreads "+" + std::to_string(d) as an overlapping copy once inlined.
std::string changeText(int d) { return engine::format(d >= 1 ? "+%d" : "%d", d); }

}  // namespace

void GameScene::onHint() {
  if (round_.isAllFound()) return;
  if (round_.canBuyHint()) {
    Announcer::hint(*grid());
    grid()->giveHint();
    game_links::logHintUse(Round::reportedIndex());
    round_.buyHint();
    checkGridMatchesRound();
    if (round_.isAllFound()) onAllWordsFound();
    return;
  }
  if (Node* reward = getChildByName("rewardButton")) {
    // As with the extra-words button: a new jump starts from the button's place, not from mid-air.
    reward->stopActionByTag(kJumpTag);
    reward->setPosition(rewardButtonPlace());
    if (!AccessibilityOptions::get().reducesMotion())
      reward->runAction(Sequence::create(JumpBy::create(0.8f, {0, 0}, 10, 3)))->setTag(kJumpTag);
  }
  // The store opens before the message so that the message, added later at the same z-order, is
  // drawn above the store's veil: the player reads why the store opened.
  KeyValueStore& store = KeyValueStore::get();
  if (store.getBool(kStoreOnceKey, true)) {
    store.setBool(kStoreOnceKey, false);
    openStore();
  }
  showNotification(Localization::getInstance()->localize("NO_CHIP_NOTIFICATION"));
}

void GameScene::onExtraWords() {
  ExtraWordsView* panel = ExtraWordsView::create();
  // The panel lies under the grid's z-order: it keeps to the space below the grid, and a list
  // taller than that space scrolls inside it. Placed again on every frame change.
  panel->placer = [this](ExtraWordsView& p) {
    const Size s = getContentSize();
    p.setContentSize(layoutRect.size);
    p.setAnchorPoint({0.5f, 0.5f});
    p.setPosition(0.5f * s.width, 0.5f * s.height);
    const float gap = 0.02f * s.height;
    p.top = grid()->getBoundingBox().minY() - gap;
    p.maxHeight = p.top - gap;
  };
  std::vector<std::u32string> words;
  for (const auto& word : whites) words.push_back(w_utils::convert_to_w(word));
  panel->initWithWords(words);
  Announcer::watchPanel(panel, "A11Y_EXTRA_NAME", Announcer::extraWordsContent(whites));
  addChild(panel);
}

void GameScene::onShuffle() {
  wheel()->applyShuffle(round_.shuffle(LetterView::clockSeed()));
  SoundPlayer::playSound(SHUFFLE);
  Announcer::letters(round_.letters);
}

void GameScene::openStore() { game_links::openStore(this); }

void GameScene::openSettings() {
  Node* pane = game_links::createSettingsPane();
  if (!pane) return;
  addChild(pane, INT_MAX);
  Announcer::watchPanel(pane, "A11Y_SETTINGS_NAME", Announcer::settingsContent());
}

void GameScene::onWatchVideo(Node* button) {
  game_links::showRewardedAd();
  button->removeFromParent();
}

void GameScene::onVideoReady() {
  if (!getChildByName("rewardButton")) addRewardButton();
}

void GameScene::onVideoReward() { round_.rewardVideo(); }

void GameScene::updateCoinCounter(Node* coinButton, int32_t v) {
  auto* balance = coinButton->getChildByName<Label>("creditLabel");
  if (!balance) return;
  const int d = v - std::atoi(balance->getString().c_str());
  const Size box = coinButton->getContentSize();
  Label* change = Label::createWithBMFont(FONT_BOLD_BM, changeText(d));
  change->setAnchorPoint({0.5f, 0.5f});
  change->setPosition(0.5f * box.width, 0.5f * box.height);
  change->setColor((d >= 0 ? color_utils::positive_reaction() : color_utils::negative_reaction()).rgb());
  widgets::scaleToHeight(change, box.height);
  coinButton->addChild(change, 100);
  const float rise = static_cast<float>(random::uniformInt(10, 20));
  // With reduced motion the change label only fades, in the same time.
  if (AccessibilityOptions::get().reducesMotion())
    change->runAction(Sequence::create(FadeTo::create(1.5f, 50), RemoveSelf::create()));
  else
    change->runAction(Sequence::create(
        Spawn::create(ScaleBy::create(1.5f, 1.5f), FadeTo::create(1.5f, 50), MoveBy::create(1.3f, {0, rise})),
        RemoveSelf::create()));
  balance->setString(std::to_string(v));
  Announcer::coins(v);
}
