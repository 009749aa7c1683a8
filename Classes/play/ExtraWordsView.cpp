// The extra-words panel. Rows that would not fit on the screen scroll inside the rounded panel; a
// relayout builds it again from the words it was given.
#include "play/ExtraWordsView.h"

#include <algorithm>
#include <optional>

#include "Utils/Localization.h"
#include "Utils/color_utils.h"
#include "Utils/layout_utils.h"
#include "engine/core/engine.h"
#include "engine/input/touch.h"
#include "engine/nodes/color_layer.h"
#include "engine/nodes/label.h"
#include "engine/ui/scroll_view.h"
#include "play/MeaningCard.h"
#include "play/WordComp.h"
#include "shell/GameConstants.h"
#include "shell/RoundedView.h"

using engine::Size;
using engine::Vec2;

namespace {

// Unless told otherwise, the panel never grows past this share of the visible height; more rows scroll.
constexpr float kMaxHeightShare = 0.9f;
// A row's boxes are this share of the visible height; rows follow each other at 1.2 times that.
constexpr float kRowShare = 0.06f;
// A touch that travels less than this is a tap: it closes a scrolling panel.
constexpr float kTapSlop = 10.f;

engine::Color4F fill(engine::Color4B c) { return engine::Color4F(c); }

}  // namespace

void ExtraWordsView::initWithWords(const std::vector<std::u32string>& words) {
  words_ = words;
  givenSize_ = getContentSize();
  givenPosition_ = getPosition();
  addTouchListener();
  addKeyListener();
  own_.build(this, [this] { build(); });
}

void ExtraWordsView::relayout() {
  const float scrolled = scrolledRows();
  own_.remove();
  own_.build(this, [this] { build(); });
  scrollRows(scrolled * pitch_);
}

void ExtraWordsView::build() {
  if (placer) {
    placer(*this);
  } else {
    setContentSize(givenSize_);
    setPosition(givenPosition_);
  }
  Node* dim = addDimmer();
  if (words_.empty())
    buildMessage();
  else
    buildRows();
  // Centred on the panel as finally sized, twice the visible size covers the screen wherever the
  // panel lies on it, in a centred column too.
  const Size visible = engine::Engine::get().getVisibleSize(), panel = getContentSize();
  dim->setPosition(0.5f * panel.width - visible.width, 0.5f * panel.height - visible.height);
  if (words_.empty() || top <= 0) return;
  const float over = getBoundingBox().maxY() - top;
  if (over > 0) setPositionY(getPositionY() - over);
}

void ExtraWordsView::addTouchListener() {
  auto* listener = engine::TouchListener::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [](engine::Touch*) { return true; };
  listener->onTouchMoved = [this](engine::Touch* t) { scrollRows(t->getDelta().y); };
  listener->onTouchEnded = [this](engine::Touch* t) {
    const bool scrolled = findByName("rows") && t->getStartLocation().distance(t->getLocation()) >= kTapSlop;
    if (scrolled) return;
    MeaningCard::showForTap(this, *t);
    removeFromParent();
  };
  engine::Engine::get().getTouchDispatcher().addListener(listener, this);
}

void ExtraWordsView::addKeyListener() {
  auto* listener = engine::KeyListener::create();
  listener->setModal(true);
  listener->onKeyPressed = [this](const engine::KeyEvent& e) { return onKey(e); };
  listener->onWheel = [this](const engine::WheelEvent& e) { return onWheel(e); };
  engine::Engine::get().getKeyDispatcher().addListener(listener, this);
}

bool ExtraWordsView::onKey(const engine::KeyEvent& e) {
  if (e.key == engine::Key::escape || e.key == engine::Key::enter) {
    if (e.repeat) return false;
    removeFromParent();
    return true;
  }
  const std::optional<float> dy = engine::ui::keyScroll(e, getContentSize().height);
  if (dy) scrollRows(*dy);
  return dy.has_value();
}

bool ExtraWordsView::onWheel(const engine::WheelEvent& e) {
  scrollRows(engine::ui::wheelScroll(e, getContentSize().height));
  return true;
}

engine::Node* ExtraWordsView::addDimmer() {
  const Size visible = engine::Engine::get().getVisibleSize();
  auto* dim = engine::ColorLayer::create(color_utils::popup_bg(), 2 * visible.width, 2 * visible.height);
  addChild(dim, 0);
  return dim;
}

void ExtraWordsView::buildMessage() {
  const Size visible = engine::Engine::get().getVisibleSize();
  setContentSize(visible);
  const float w = layout_utils::columnWidth(visible);
  auto* label = engine::Label::createWithTTF(Localization::getInstance()->localize("EXTRA_NOWORD"),
                                             FONT_MAIN_TTF, 30, {0.7f * w, 0}, engine::TextHAlignment::center,
                                             engine::TextVAlignment::center);
  label->setAnchorPoint({0.5f, 0.5f});
  label->setPosition(visible.width / 2, visible.height / 2);
  addChild(label, 1);
  auto* bar = RoundedView::create(10, {0.85f * w, 0.3f * w}, fill(color_utils::letter_bg()));
  bar->setAnchorPoint({0.5f, 0.5f});
  bar->setPosition(label->getPosition());
  addChild(bar, 0);
}

void ExtraWordsView::buildRows() {
  const Size visible = engine::Engine::get().getVisibleSize();
  const float r = kRowShare * visible.height;
  pitch_ = 1.2f * r;
  const float w = 0.8f * getContentSize().width;
  const float h = r * static_cast<float>(words_.size()) * 1.2f;
  const float shown = std::min(h, maxHeight > 0 ? maxHeight : kMaxHeightShare * visible.height);
  setContentSize({w, shown});
  auto* panel = RoundedView::create(10, {w, shown}, fill(color_utils::letter_bg()));
  panel->setAnchorPoint({0, 0});
  panel->setPosition(0, 0);
  addChild(panel);

  // Rows that fit stand on the panel itself (a long word may overhang the background); rows that do
  // not fit go into a holder clipped by the rounded panel and moved by drags.
  Node* parent = this;
  if (h > shown) {
    parent = Node::create();
    parent->setName("rows");
    parent->setContentSize({w, h});
    parent->setPosition(0, shown - h);
    panel->addChild(parent);
  }
  for (size_t i = 0; i < words_.size(); ++i) {
    WordComp* row = WordComp::create();
    row->initWithWord(words_[i], r);
    row->setAnchorPoint({0.5f, 0.5f});
    row->setPosition(0.5f * w, h - 1.2f * r * (static_cast<float>(i) + 0.5f));
    row->openWord();
    parent->addChild(row);
  }
}

void ExtraWordsView::scrollRows(float dy) {
  Node* rows = findByName("rows");
  if (!rows) return;
  // The holder's y runs from shown - h (first row at the top) to 0 (last row at the bottom).
  const float lowest = getContentSize().height - rows->getContentSize().height;
  rows->setPositionY(std::clamp(rows->getPositionY() + dy, lowest, 0.f));
}

float ExtraWordsView::scrolledRows() const {
  Node* rows = findByName("rows");
  if (!rows) return 0;
  const float lowest = getContentSize().height - rows->getContentSize().height;
  return pitch_ > 0 ? (rows->getPositionY() - lowest) / pitch_ : 0;
}
