// The meaning card. It lives on the scene itself, above the screen and its overlays, so a screen
// that lays its own children out again never takes it away, and it is built from what it says, so
// a new frame builds it again as it was.
#include "play/MeaningCard.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "Utils/Localization.h"
#include "Utils/color_utils.h"
#include "Utils/letter_case.h"
#include "Utils/w_utils.h"
#include "engine/core/engine.h"
#include "engine/input/touch.h"
#include "engine/nodes/clipping_node.h"
#include "engine/nodes/color_layer.h"
#include "engine/nodes/label.h"
#include "engine/platform/asset_fetch.h"
#include "engine/scene/scene.h"
#include "play/WordComp.h"
#include "services/Announcer.h"
#include "shell/GameConstants.h"
#include "shell/RoundedView.h"
#include "shell/ZebBaseLayer.h"

using engine::Engine;
using engine::Label;
using engine::Node;
using engine::Size;
using engine::Touch;
using engine::Vec2;

namespace {

// The panel is this share of the screens' unit of width; its margins a share of the panel's width.
constexpr float kWidthShare = 0.85f, kMarginShare = 0.06f;
// The word's boxes: at most this share of the panel's width each, and all of them inside the margins.
constexpr float kBoxShare = 0.12f;
constexpr float kPartOfSpeechSize = 22, kSenseSize = 24;
// A touch that travels less than this is a tap, as on the extra-words panel.
constexpr float kTapSlop = 10;

// The scene that holds node, or nullptr.
engine::Scene* sceneOf(Node* node) {
  while (node && node->getParent()) node = node->getParent();
  return dynamic_cast<engine::Scene*>(node);
}

// True when something stands above node's screen on its scene: a prompt, a video, a card.
bool isCovered(Node* node) {
  engine::Scene* scene = sceneOf(node);
  if (!scene) return true;
  Node* screen = node;
  while (screen->getParent() != scene) screen = screen->getParent();
  const auto& kids = scene->getChildren();
  for (auto it = kids.rbegin(); it != kids.rend() && *it != screen; ++it)
    if ((*it)->isVisible()) return true;
  return false;
}

bool isTap(const Touch& touch) { return touch.getStartLocation().distance(touch.getLocation()) < kTapSlop; }

// The entry's own word as the game shows words: English in capitals, Turkish as written.
std::u32string shownLemma(const Meaning& meaning) {
  const bool turkish = Localization::getInstance()->getLanguageCode() == 1;
  std::u32string lemma = w_utils::convert_to_w(meaning.lemma);
  for (char32_t& c : lemma) c = letter_case::upper(c, turkish);
  return lemma;
}

Label* text(const std::string& s, float size, float width, const char* name) {
  Label* label = Label::createWithTTF(s, FONT_MAIN_TTF, size, Size{width, 0}, engine::TextHAlignment::center,
                                      engine::TextVAlignment::top);
  label->setName(name);
  label->setAnchorPoint({0.5f, 1});
  label->setTextColor(color_utils::neutral_reaction());
  return label;
}

}  // namespace

MeaningCard* MeaningCard::show(Node* over, const std::u32string& word) {
  engine::Scene* scene = sceneOf(over);
  if (!scene || word.empty()) return nullptr;
  // One card at a time: two places that hear one tap must not stack two.
  if (auto* shown = scene->getChildByName<MeaningCard>(kName)) return shown;
  auto* card = engine::createObject<MeaningCard>();
  scene->addChild(card, INT_MAX);
  card->start(word);
  return card;
}

void MeaningCard::start(const std::u32string& word) {
  word_ = word;
  setName(kName);
  addListeners();
  // The file is read on the first lookup; asked for first, so that where it comes later no lookup
  // finds it missing and keeps an empty table.
  const std::string file = "res/" + Localization::getInstance()->localize("MEANINGS");
  engine::RefPtr<MeaningCard> keep(this);
  engine::asset_fetch::request(file, [keep](bool readable) { keep->meaningsArrived(readable); });
  if (state_ == State::waiting) build();
}

void MeaningCard::meaningsArrived(bool readable) {
  meaning_ = readable ? Meanings::lookup(word_) : std::nullopt;
  state_ = !readable ? State::unavailable : meaning_ ? State::found : State::none;
  if (!getParent()) return;  // closed while its file was on the way
  build();
  announce();
}

void MeaningCard::addListeners() {
  auto* touches = engine::TouchListener::create();
  touches->setSwallowTouches(true);
  touches->onTouchBegan = [](Touch*) { return true; };
  touches->onTouchEnded = [this](Touch*) { close(); };
  Engine::get().getTouchDispatcher().addListener(touches, this);
  auto* keys = engine::KeyListener::create();
  keys->setModal(true);  // wheel turns too
  keys->onKeyPressed = [this](const engine::KeyEvent& e) { return onKey(e); };
  keys->onText = [](const std::string&) { return true; };
  Engine::get().getKeyDispatcher().addListener(keys, this);
}

bool MeaningCard::onKey(const engine::KeyEvent& e) {
  const bool closes = e.key == engine::Key::escape || e.key == engine::Key::enter ||
                      e.key == engine::Key::space || e.key == kKey;
  if (closes && !e.repeat) close();
  return true;  // nothing behind the card hears a key while it is up
}

void MeaningCard::close() {
  engine::RefPtr<MeaningCard> keep(this);
  removeFromParent();
}

void MeaningCard::relayout() { build(); }

void MeaningCard::build() {
  removeAllChildren();
  const Size visible = Engine::get().getVisibleSize();
  setContentSize(visible);
  addChild(engine::ColorLayer::create(color_utils::popup_bg(), visible.width, visible.height));

  const float w = kWidthShare * ZebBaseLayer::computeLayoutRect(visible).size.width;
  const float margin = kMarginShare * w;
  const float box =
      std::min(kBoxShare * w, (w - 2 * margin) / static_cast<float>(std::max<size_t>(word_.size(), 1)));
  WordComp* row = WordComp::create();
  row->setName(kWordName);
  row->initWithWord(word_, box);
  row->openWord();
  row->setAnchorPoint({0.5f, 0.5f});

  // The texts are measured before the panel is made to fit them.
  Node* texts = Node::create();
  const float textsHeight = -addTexts(texts, w - 2 * margin, 0);
  const float h = margin + box + textsHeight + margin;
  RoundedView* panel = RoundedView::create(10, {w, h}, engine::Color4F(color_utils::notification_bg()));
  if (!panel) return;
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(0.5f * visible.width, 0.5f * visible.height);
  addChild(panel);
  row->setPosition(0.5f * w, h - margin - 0.5f * box);
  panel->addChild(row);
  texts->setPosition(0.5f * w, h - margin - box);
  panel->addChild(texts);
}

std::vector<MeaningCard::Line> MeaningCard::lines() const {
  std::vector<Line> out;
  if (state_ != State::found) {
    const char* key = state_ == State::none      ? "MEANING_NONE"
                      : state_ == State::waiting ? "MEANING_LOOKING_UP"
                                                 : "MEANING_UNAVAILABLE";
    out.push_back({kNoteName, kSenseSize, Localization::getInstance()->localize(key)});
    return out;
  }
  std::string kind = Meanings::partOfSpeechName(meaning_->partOfSpeech);
  const std::u32string lemma = shownLemma(*meaning_);
  // An inflected form shows the entry it comes from: DOG for DOGS, GELMEK for GEL.
  if (lemma != word_) kind = kind.empty() ? w_utils::convert(lemma) : w_utils::convert(lemma) + " · " + kind;
  if (!kind.empty()) out.push_back({kPartOfSpeechName, kPartOfSpeechSize, kind});
  const auto& senses = meaning_->senses;
  for (size_t i = 0; i < senses.size(); ++i) {
    const std::string number = senses.size() > 1 ? std::to_string(i + 1) + ". " : "";
    out.push_back({kSenseName, kSenseSize, number + senses[i]});
  }
  return out;
}

float MeaningCard::addTexts(Node* parent, float width, float top) const {
  const float gap = 0.4f * kSenseSize;
  float y = top;
  for (const Line& line : lines()) {
    Label* label = text(line.text, line.size, width, line.name);
    y -= gap;
    label->setPosition(0, y);
    parent->addChild(label);
    y -= label->getContentSize().height;
  }
  return y;
}

void MeaningCard::announce() const {
  std::string sentence = Announcer::capitals(word_);
  for (const Line& line : lines()) sentence += ". " + line.text;
  Announcer::message(sentence);
}

WordComp* MeaningCard::rowAt(Node* root, Vec2 world) {
  if (!root || !root->isVisible()) return nullptr;
  // What a clipping node (a scrolling list's panel) cuts away cannot be tapped.
  if (dynamic_cast<engine::ClippingNode*>(root) && !root->getWorldBoundingBox().containsPoint(world))
    return nullptr;
  if (auto* row = dynamic_cast<WordComp*>(root))
    return row->opened && row->getWorldBoundingBox().containsPoint(world) ? row : nullptr;
  const auto& kids = root->getChildren();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (WordComp* hit = rowAt(*it, world)) return hit;
  return nullptr;
}

bool MeaningCard::showForTap(Node* root, const Touch& touch) {
  WordComp* row = rowAt(root, touch.getStartLocation());
  if (!row || !isTap(touch) || rowAt(root, touch.getLocation()) != row) return false;
  return show(root, row->word) != nullptr;
}

void MeaningCard::listenForTaps(Node* root) {
  auto* listener = engine::TouchListener::create();
  listener->setSwallowTouches(false);
  // The touches that began on a row and have not gone far from where they began.
  auto taps = std::make_shared<std::vector<int>>();
  listener->onTouchBegan = [root, taps](Touch* t) {
    if (!rowAt(root, t->getLocation())) return false;
    taps->push_back(t->getId());
    return true;
  };
  listener->onTouchMoved = [taps](Touch* t) {
    if (!isTap(*t)) std::erase(*taps, t->getId());
  };
  listener->onTouchEnded = [root, taps](Touch* t) {
    if (std::erase(*taps, t->getId()) > 0) showForTap(root, *t);
  };
  listener->onTouchCancelled = [taps](Touch* t) { std::erase(*taps, t->getId()); };
  Engine::get().getTouchDispatcher().addListener(listener, root);
}

void MeaningCard::listenForKey(Node* host, std::function<std::u32string()> wordAtHand) {
  auto* listener = engine::KeyListener::create();
  listener->onKeyPressed = [host, wordAtHand = std::move(wordAtHand)](const engine::KeyEvent& e) {
    if (e.key != kKey || e.repeat || isCovered(host)) return false;
    const std::u32string word = wordAtHand();
    return !word.empty() && show(host, word) != nullptr;
  };
  Engine::get().getKeyDispatcher().addListener(listener, host);
}
