// Keyboard play on the game screen: typed letters trace free tiles of the wheel, Backspace takes one
// back, Enter enters the word, Escape drops it or closes what lies on top, Space shuffles, and two
// keys stand for the hint and extra-words buttons. Letters come as text, so any layout types them.
#include <algorithm>

#include "Utils/Localization.h"
#include "Utils/letter_case.h"
#include "Utils/w_utils.h"
#include "engine/core/engine.h"
#include "play/ExtraWordsView.h"
#include "play/GameScene.h"
#include "play/LetterView.h"
#include "play/MeaningCard.h"
#include "screens/ChooseLanguagePane.h"
#include "services/Announcer.h"

using engine::Key;
using engine::KeyEvent;
using engine::Node;

void GameScene::addKeyboard() {
  auto* listener = engine::KeyListener::create();
  listener->onKeyPressed = [this](const KeyEvent& e) { return onKey(e); };
  listener->onText = [this](const std::string& utf8) { return onTypedText(utf8); };
  engine::Engine::get().getKeyDispatcher().addListener(listener, this);
}

Node* GameScene::topPanel(bool withMessage) const {
  const auto& kids = getChildren();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    Node* kid = *it;
    if (!kid->isVisible()) continue;
    // The store is the one base layer the screen puts over itself.
    if (dynamic_cast<ExtraWordsView*>(kid) || dynamic_cast<ChooseLanguagePane*>(kid) ||
        dynamic_cast<ZebBaseLayer*>(kid))
      return kid;
    if (withMessage && kid->getName() == "notification") return kid;
  }
  return nullptr;
}

bool GameScene::closeTopPanel() {
  Node* panel = topPanel(true);
  if (!panel) return false;
  if (auto* pane = dynamic_cast<ChooseLanguagePane*>(panel))
    pane->close();
  else
    panel->removeFromParent();
  return true;
}

bool GameScene::onKey(const KeyEvent& e) {
  LetterView* letters = wheel();
  if (!letters) return false;
  if (e.key == Key::escape) return letters->dropTrace() || closeTopPanel();
  if (topPanel(false)) return false;
  switch (e.key) {
    case Key::backspace:
      return letters->untypeLetter();
    case Key::enter:
      if (letters->isTouched() || letters->selectedLetters.empty()) return false;
      letters->endTrace();
      return true;
    case Key::space:
      if (e.repeat || letters->isTouched()) return false;
      letters->dropTrace();  // the lines would point where the tiles no longer stand
      onShuffle();
      return true;
    case kHintKey:
      if (e.repeat) return false;
      onHint();
      return true;
    case kExtraWordsKey:
      if (e.repeat) return false;
      onExtraWords();
      return true;
    case kStateKey:
      if (e.repeat) return false;
      Announcer::fullState(*grid(), *letters, currentLevel, totalLevels);
      return true;
    case MeaningCard::kKey:
      return !e.repeat && MeaningCard::show(this, meaningKeyWord());
    default:
      return false;
  }
}

std::u32string GameScene::meaningKeyWord() const {
  // The typed word counts once it is found (or its row stands open): the card must not tell a
  // player whether letters not yet entered make a word.
  const LetterView* letters = wheel();
  std::u32string typed = letters ? letters->selectedWord() : U"";
  const std::string utf8 = w_utils::convert(typed);
  const auto& rows = round_.rows;
  const auto& words = round_.level.keywords;
  auto open = std::find(words.begin(), words.end(), typed);
  const bool rowOpen = open != words.end() && rows.at(static_cast<size_t>(open - words.begin())).opened;
  auto has = [&utf8](const std::vector<std::string>& found) {
    return std::find(found.begin(), found.end(), utf8) != found.end();
  };
  if (rowOpen || has(round_.users) || has(round_.whites)) return typed;
  if (!lastFound_.empty()) return lastFound_;
  // A resumed level does not know which word came last: its last target word, else extra word.
  if (!round_.users.empty()) return w_utils::convert_to_w(round_.users.back());
  return round_.whites.empty() ? U"" : w_utils::convert_to_w(round_.whites.back());
}

bool GameScene::onTypedText(const std::string& utf8) {
  LetterView* letters = wheel();
  if (!letters || topPanel(false)) return false;
  if (utf8 == "?") {
    Announcer::fullState(*grid(), *letters, currentLevel, totalLevels);
    return true;
  }
  const bool turkish = Localization::getInstance()->getLanguageCode() == 1;
  bool used = false;
  for (char32_t c : w_utils::convert_to_w(utf8)) used |= letters->typeLetter(letter_case::upper(c, turkish));
  return used;
}
