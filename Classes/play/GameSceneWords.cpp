// Word entry on the game screen: the word shown while tracing, the round's verdict drawn when the
// finger lifts, the three animated reactions, the message panel and the hand-over of a solved level.
#include <cassert>
#include <climits>

#include "Utils/AccessibilityOptions.h"
#include "Utils/Localization.h"
#include "Utils/w_utils.h"
#include "engine/action/actions.h"
#include "engine/base/random.h"
#include "engine/core/engine.h"
#include "engine/nodes/label.h"
#include "play/GameScene.h"
#include "play/GameSceneLinks.h"
#include "play/GameSceneWidgets.h"
#include "play/LetterView.h"
#include "play/MessagePanel.h"
#include "play/SecretWordsView.h"
#include "play/WordComp.h"
#include "services/Announcer.h"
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

// With reduced motion the letters only change colour: none swells.
void animateLetters(Label* label, int kind) {
  if (kind != GameScene::kPositive && kind != GameScene::kNegative && kind != GameScene::kNeutral) return;
  const Reaction r = reactionOf(kind);
  const bool swell = kind == GameScene::kPositive && !AccessibilityOptions::get().reducesMotion();
  for (int i = 0; i < label->getStringLength(); ++i) {
    Sprite* letter = label->getLetter(i);
    if (!letter) continue;
    letter->runAction(swell ? swellAndTint(r, i) : tintAndBack(r));
  }
}

// The reaction text leaves after 1.2 s; with reduced motion it fades out in the last 0.3 s of them.
FiniteTimeAction* reactionLife() {
  if (!AccessibilityOptions::get().reducesMotion())
    return Sequence::create(DelayTime::create(1.2f), RemoveSelf::create());
  return Sequence::create(DelayTime::create(0.9f), FadeOut::create(0.3f), RemoveSelf::create());
}

// Says the verdict on a word: the result the player waits for.
void announce(const std::u32string& word, const Round::Verdict& verdict) {
  using Result = Announcer::Result;
  const bool again = verdict.reaction == Round::Reaction::neutral;
  if (verdict.kind == Round::Kind::target)
    Announcer::wordResult(again ? Result::foundAgain : Result::found, word);
  else if (verdict.kind == Round::Kind::extra)
    Announcer::wordResult(again ? Result::extraAgain : Result::extra, word);
  else if (verdict.reaction == Round::Reaction::negative)
    Announcer::wordResult(Result::notWord, word);
}

int kindOf(Round::Reaction reaction) {
  switch (reaction) {
    case Round::Reaction::positive:
      return GameScene::kPositive;
    case Round::Reaction::negative:
      return GameScene::kNegative;
    default:
      return GameScene::kNeutral;
  }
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
  const Round::Verdict verdict = round_.judge(word);
  if (verdict.kind != Round::Kind::other) lastFound_ = word;
  announce(word, verdict);
  drawVerdict(word, verdict);
  // Paid after the row opened: the balance's change label draws from the shared random engine
  // after the row's jumps, as it always has.
  round_.settle(word, verdict);
  checkGridMatchesRound();
  if (verdict.reaction != Round::Reaction::none) react(kindOf(verdict.reaction));
  if (verdict.kind == Round::Kind::extra) jumpExtraWordsButton();
  updateWrittenWord(U"");
  if (verdict.kind == Round::Kind::target && round_.isAllFound()) onAllWordsFound();
}

void GameScene::drawVerdict(const std::u32string& word, const Round::Verdict& verdict) {
  if (verdict.kind != Round::Kind::target) return;
  if (currentLevel == 1) wheel()->finishTutorial(word);
  grid()->openWord(word);
}

void GameScene::jumpExtraWordsButton() {
  Node* button = getChildByName("whitelistButton");
  if (!button) return;
  button->stopActionByTag(kJumpTag);
  // A jump stopped in mid-air would leave the button there, and every later jump returns to where it
  // began: start each one from the button's own place, in the column the screen lays out in.
  button->setPosition(extraWordsButtonPlace());
  if (AccessibilityOptions::get().reducesMotion()) return;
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
  placeReaction(label);
  addChild(label);
  animateLetters(label, kind);
  label->runAction(reactionLife());
  std::erase_if(reactions_, [this](const auto& shown) { return shown->getParent() != this; });
  reactions_.emplace_back(label);
}

void GameScene::placeReaction(Node* label) const {
  widgets::scaleToHeight(label, 0.15f * wheel()->getBoundingBox().size.height);
  label->setPosition(aboveWheel());
}

void GameScene::showNotification(std::string text) {
  Announcer::message(text);
  removeChildByName(MessagePanel::kName);
  if (MessagePanel* panel = MessagePanel::create(text)) addChild(panel, INT_MAX);
}

void GameScene::onAllWordsFound() {
  // The grid is full again after every repeated find while the wait runs; one completion is enough,
  // or the level end would be reported, and the next screen built, more than once.
  if (!round_.beginCompletion()) return;
  Action* wait = runAction(Sequence::create(DelayTime::create(Round::kCompletionWait),
                                            CallFunc::create([this] { finishLevel(); })));
  wait->setTag(kCompletionTag);
}

void GameScene::finishLevel() {
  std::vector<std::u32string> words = round_.finish();
  game_links::logLevelEnd(Round::reportedIndex());
  Engine::get().replaceScene(game_links::levelCompleteScene(words));
}

void GameScene::checkGridMatchesRound() const {
#ifndef NDEBUG
  const SecretWordsView* view = grid();
  if (!view) return;
  std::vector<std::string> rows;
  for (const auto& row : round_.written()) rows.push_back(w_utils::convert(row));
  assert(view->getSavedState() == rows && "the grid shows other letters than the round holds");
  assert(view->isAllFound() == round_.isAllFound() && "the grid and the round disagree on completion");
#endif
}
