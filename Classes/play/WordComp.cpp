// A row of letter boxes: empty boxes, letters shown from the left, jumps and a sparkle.
#include "play/WordComp.h"

#include "Utils/AccessibilityOptions.h"
#include "Utils/color_utils.h"
#include "Utils/layout_utils.h"
#include "Utils/w_utils.h"
#include "engine/action/actions.h"
#include "engine/base/random.h"
#include "engine/nodes/label.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/sprite.h"
#include "shell/GameConstants.h"

using engine::Label;
using engine::Sprite;

namespace {

using layout_utils::fitScale;

}  // namespace

// Box centres lie half a box in from the row's left end: three letters with boxSize 40 give a row
// 120 wide with centres at 20, 60 and 100. Call it once per row, since boxes are appended to the
// list.
void WordComp::initWithWord(const std::u32string& text, float boxSize) {
  word = text;
  opened = false;
  setContentSize({static_cast<float>(word.size()) * boxSize, boxSize});
  for (size_t i = 0; i < word.size(); ++i) {
    auto* box = Sprite::createWithSpriteFrameName("goal_empty.png");
    box->setScale(fitScale(boxSize, box->getContentSize().height));
    box->setPosition((static_cast<float>(i) + 0.5f) * boxSize, 0.5f * boxSize);
    addChild(box);
    boxes.push_back(box);
  }
}

// The child named "letter" is the only record that a box is filled; showLetter sets that name, and
// giveHint and getWritten rely on it.
bool WordComp::hasLetter(const Sprite* box) { return box->getChildByName("letter") != nullptr; }

void WordComp::showLetter(size_t i) {
  Sprite* box = boxes[i];
  auto* label = Label::createWithBMFont(FONT_LETTER_BM, w_utils::convert(word.substr(i, 1)));
  // The label is a child of the box, so its place and size are in the box's unscaled units and the
  // box's own scale applies on top.
  const engine::Size half = box->getContentSize() / 2;
  label->setPosition(half.width, half.height);
  label->setColor(color_utils::written_word_color().rgb());
  box->addChild(label);
  box->setSpriteFrame("goal_filled.png");
  label->setName("letter");
  label->setScale(fitScale(1.25f * box->getContentSize().height, label->getBoundingBox().size.height));
}

void WordComp::openWord() {
  for (size_t i = 0; i < boxes.size(); ++i) showLetter(i);
  opened = true;
}

void WordComp::giveHint() {
  size_t i = 0;
  while (i < boxes.size() && hasLetter(boxes[i])) ++i;
  if (i < boxes.size()) showLetter(i);
  // With four boxes, filling index 2 leaves the row closed (3 < 4) and filling index 3 opens it. A
  // row already full, or one without boxes, also ends up opened.
  opened = i + 1 >= boxes.size();
}

void WordComp::setWritten(std::u32string text) {
  // A saved entry longer than the word shows the whole word and no more.
  const size_t shown = std::min(text.size(), boxes.size());
  for (size_t i = 0; i < shown; ++i) showLetter(i);
  opened = shown == boxes.size();
}

std::string WordComp::getWritten() const {
  std::string text;
  for (const Sprite* box : boxes) {
    auto* label = box->getChildByName<Label>("letter");
    // Stopping at the first gap keeps the result a prefix of the word, which setWritten can
    // restore by its length alone.
    if (!label) break;
    text += label->getString();
  }
  return text;
}

void WordComp::animate() {
  for (size_t k = 0; k < boxes.size(); ++k) {
    // Drawn with reduced motion too, so the rest of a seeded run draws the same numbers.
    const auto height = static_cast<float>(engine::random::uniformInt(5, 12));
    if (AccessibilityOptions::get().reducesMotion()) continue;
    // Box k starts 0.1 × k seconds late and jumps for 0.4, so neighbours overlap: five boxes
    // finish after 0.8 seconds. The zero offset lands each box where it started.
    auto* jump = engine::Sequence::create(engine::DelayTime::create(0.1f * static_cast<float>(k)),
                                          engine::JumpBy::create(0.4f, {0, 0}, height, 1));
    jump->setTag(kJumpTag);
    boxes[k]->runAction(jump);
  }
}

void WordComp::playEffect() {
  // The named child marks a running effect; it removes itself when finished, so a later call can
  // play it again.
  if (getChildByName("effect")) return;
  auto* effect = engine::ParticleSystem::create("particles/letter_box.plist");
  if (!effect) return;
  effect->setName("effect");
  effect->setPosition(getContentSize().width / 2, getContentSize().height / 2);
  effect->setAutoRemoveOnFinish(true);
  addChild(effect);
}
