// Word entry on the game screen: the word shown while tracing, the check when the finger lifts,
// the three animated reactions, the message panel and the hand-over of a solved level.
#include <algorithm>
#include <climits>

#include "Utils/Localization.h"
#include "Utils/Player.h"
#include "Utils/w_utils.h"
#include "engine/action/actions.h"
#include "engine/base/random.h"
#include "engine/core/engine.h"
#include "engine/nodes/label.h"
#include "engine/platform/key_value_store.h"
#include "play/GameScene.h"
#include "play/GameSceneLinks.h"
#include "play/GameSceneWidgets.h"
#include "play/LetterView.h"
#include "play/MessagePanel.h"
#include "play/SecretWordsView.h"
#include "play/WordComp.h"
#include "services/SoundPlayer.h"
#include "shell/GameConstants.h"

using namespace engine;

namespace {

struct Reaction {
  SoundNames sound;
  const char* keyPrefix;
  int texts;
  Color3B tint;
  float back;  // seconds to fade the tint back to white
};

Reaction reactionOf(int kind) {
  switch (kind) {
    case GameScene::kPositive:
      return {SUCCESS, "GS_POSITIVE", 4, {10, 150, 70}, 0.6f};
    case GameScene::kNegative:
      return {FAILURE, "GS_NEGATIVE", 2, {150, 10, 10}, 0.5f};
    default:
      return {ALREADY, "GS_NEUTRAL", 2, {220, 175, 50}, 0.5f};
  }
}

// The tint of one letter: to the reaction's colour, then back to white.
FiniteTimeAction* tintAndBack(const Reaction& r) {
  return Sequence::create(TintTo::create(0.3f, r.tint), TintTo::create(r.back, 255, 255, 255));
}

// A positive letter swells after the ones before it while the whole word flashes at once.
FiniteTimeAction* swellAndTint(const Reaction& r, int i) {
  auto* swell = ScaleBy::create(0.2f, 1.25f + 0.05f * static_cast<float>(i));
  return Spawn::create(
      Sequence::create(DelayTime::create(0.1f * static_cast<float>(i)), swell, swell->reverse()),
      tintAndBack(r));
}

void animateLetters(Label* label, int kind) {
  if (kind != GameScene::kPositive && kind != GameScene::kNegative && kind != GameScene::kNeutral) return;
  const Reaction r = reactionOf(kind);
  for (int i = 0; i < label->getStringLength(); ++i) {
    Sprite* letter = label->getLetter(i);
    if (!letter) continue;
    letter->runAction(kind == GameScene::kPositive ? swellAndTint(r, i) : tintAndBack(r));
  }
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

void GameScene::updateWrittenWord(std::u32string word) {
  removeChildByName("writtenWord");
  if (word.empty()) return;
  WordComp* written = WordComp::create();
  written->initWithWord(word, 0.05f * getContentSize().height);
  written->setAnchorPoint({0.5f, 0.5f});
  written->setPosition(aboveWheel());
  written->setName("writtenWord");
  written->openWord();
  addChild(written);
}

void GameScene::checkWord(std::u32string word) {
  std::string utf8 = w_utils::convert(word);
  if (grid()->isWordInList(word)) {
    if (currentLevel == 1) wheel()->finishTutorial(word);
    acceptTargetWord(word, utf8);
  } else if (w_utils::is_valid(word)) {
    acceptExtraWord(utf8);
    jumpExtraWordsButton();
  } else if (word.size() > 1) {
    react(kNegative);
  }
  updateWrittenWord(U"");
}

void GameScene::acceptTargetWord(const std::u32string& word, const std::string& utf8) {
  // The grid opens the row first: it may already schedule the completion, and the state saved
  // next then holds the full grid until the completion replaces it.
  grid()->openWord(word);
  collectWord(users, utf8);
}

void GameScene::acceptExtraWord(const std::string& utf8) { collectWord(whites, utf8); }

void GameScene::collectWord(std::vector<std::string>& found, const std::string& utf8) {
  if (contains(found, utf8)) {
    react(kNeutral);
    return;
  }
  found.push_back(utf8);
  saveGameAndChangeCredit(kWordReward);
  react(kPositive);
}

void GameScene::jumpExtraWordsButton() {
  Node* button = getChildByName("whitelistButton");
  if (!button) return;
  button->stopActionByTag(kJumpTag);
  // A jump stopped in mid-air would leave the button there, and every later jump returns to where it
  // began: start each one from the button's own place.
  button->setPosition(4, wheelTop() + 5);
  Action* jump = button->runAction(JumpBy::create(1.0f, {0, 0}, 5, 2));
  jump->setTag(kJumpTag);
}

void GameScene::react(int kind) {
  const Reaction r = reactionOf(kind);
  SoundPlayer::playSound(r.sound);
  int n = random::uniformInt(1, r.texts);
  std::string text = Localization::getInstance()->localize(r.keyPrefix + std::to_string(n));
  Label* label = Label::createWithTTF(text, FONT_REACTION_TTF, 40);
  label->setAnchorPoint({0.5f, 0.5f});
  widgets::scaleToHeight(label, 0.15f * wheel()->getBoundingBox().size.height);
  label->setPosition(aboveWheel());
  addChild(label);
  animateLetters(label, kind);
  label->runAction(Sequence::create(DelayTime::create(1.2f), RemoveSelf::create()));
}

void GameScene::showNotification(std::string text) {
  removeChildByName(MessagePanel::kName);
  if (MessagePanel* panel = MessagePanel::create(text)) addChild(panel, INT_MAX);
}

void GameScene::onAllWordsFound() {
  // The grid reports again for every repeated find while the wait runs; one completion is enough,
  // or the level end would be reported, and the next screen built, more than once.
  if (getActionByTag(kCompletionTag)) return;
  Action* wait =
      runAction(Sequence::create(DelayTime::create(1.2f), CallFunc::create([this] { finishLevel(); })));
  wait->setTag(kCompletionTag);
}

void GameScene::finishLevel() {
  std::vector<std::string> written = users;
  written.insert(written.end(), whites.begin(), whites.end());
  std::vector<std::u32string> words;
  for (const auto& word : written) words.push_back(w_utils::convert_to_w(word));
  std::stable_sort(words.begin(), words.end(),
                   [](const auto& a, const auto& b) { return a.size() < b.size(); });
  KeyValueStore::get().setString(Localization::getInstance()->localize("GS_GAMEDATA"), "{}");
  game_links::logLevelEnd(widgets::storedLevelCounter() - 1);
  Engine::get().replaceScene(game_links::levelCompleteScene(words));
}
