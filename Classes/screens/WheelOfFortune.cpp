// The wheel's layout, spin and claim. Sizes follow the layout rectangle's width (W), places the
// visible size (w, h) and, for the corner counter, the layout area.
#include "screens/WheelOfFortune.h"

#include <cctype>
#include <cstdint>
#include <optional>

#include "Utils/AccessibilityOptions.h"
#include "Utils/Localization.h"
#include "Utils/Player.h"
#include "Utils/color_utils.h"
#include "Utils/relayout_utils.h"
#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/nodes/draw_node.h"
#include "engine/nodes/label.h"
#include "services/Announcer.h"
#include "services/SoundPlayer.h"
#include "shell/GameConstants.h"

using engine::Node;
using engine::Vec2;
using engine::ui::PushButton;
using engine::ui::TouchEventType;

namespace {

constexpr int kSegments = 12;
constexpr float kTan15 = 0.2679491902575252f;  // a wedge this wide spans exactly 30 degrees

// Scales evenly so that length becomes target. A node without size keeps its scale, as dividing by
// zero would give an infinite one.
void scaleTo(Node* node, float length, float target) {
  if (length > 0) node->setScale(target / length);
}

engine::Label* centredTTF(const std::string& text, float size) {
  auto* label = engine::Label::createWithTTF(text, FONT_MAIN_TTF, size, {}, engine::TextHAlignment::center,
                                             engine::TextVAlignment::center);
  label->setAnchorPoint({0.5f, 0.5f});
  return label;
}

// The leading decimal digits of text as a number; 0 when there are none.
long long leadingNumber(const std::string& text) {
  long long n = 0;
  for (char c : text) {
    // The limit is tested before each multiplication, so n stays near 10^12 at most and cannot
    // overflow. "1250" gives 1250, while "-5" stops at once and gives 0. The cast is needed
    // because isdigit is undefined for negative char values.
    if (!std::isdigit(static_cast<unsigned char>(c)) || n > 100000000000LL) break;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

bool WheelOfFortune::init() {
  if (!ZebBaseLayer::init(engine::Color4B{60, 60, 60, 180})) return false;
  addTouchHandler(true);
  addModalKeys([this](const engine::KeyEvent& e) { return onKey(e); });
  // The button, base, notch and counter are added in this order, which is also their drawing
  // order; relayout() restores it. relayout() looks all four up by name and uses them without a
  // null check, so init must have built them.
  addSpinButton();
  addBase();
  addNotch();
  addCoinCounter(std::to_string(Player::getInstance()->credit));
  return true;
}

void WheelOfFortune::relayout() {
  auto* before = getChildByName<PushButton>("spinButton");
  // Tag, enabled state, opacity and caption together tell whether the wheel is waiting to spin,
  // spinning, ready to claim or claimed. They must be read before the old button is removed.
  const int tag = before->getTag();
  const bool enabled = before->isEnabled();
  const uint8_t opacity = before->getOpacity();
  const std::string caption = before->getChildByName<engine::Label>("titleText")->getString();
  Node* oldCounter = getChildByName("creditButton");
  const std::string balance = oldCounter->getChildByName<engine::Label>("creditLabel")->getString();
  // Read while the old counter still holds its chip. An empty value means no chip is rising, and
  // then none is added to the new counter.
  const std::optional<float> chipAge =
      relayout_utils::elapsedOf(oldCounter->getChildByName("chip"), kChipTag);

  // The base keeps its turn and the spin in progress, the notch its bobbing: they stay, and take
  // their drawing order again between the new button and counter.
  Node* base = getChildByName("base");
  auto* notch = getChildByName<engine::DrawNode>("notch");
  before->removeFromParent();
  oldCounter->removeFromParent();

  ZebBaseLayer::relayout();
  addSpinButton();
  auto* button = getChildByName<PushButton>("spinButton");
  button->setTag(tag);
  button->setEnabled(enabled);
  button->setOpacity(opacity);
  button->getChildByName<engine::Label>("titleText")->setString(caption);
  // Only the wedges are replaced. The base node keeps its rotation and running action, and
  // layOutBase() refills it from the stored colours and values, so the prize cannot change during
  // a spin.
  base->removeAllChildren();
  reorderChild(base, base->getLocalZOrder());
  layOutBase(base);
  drawNotch(notch);
  reorderChild(notch, notch->getLocalZOrder());
  // Uses the number that was on display, not the player's current credit, so a relayout does not
  // alter what the counter shows.
  Node* counter = addCoinCounter(balance);
  if (chipAge) addChip(counter, *chipAge);
}

void WheelOfFortune::addSpinButton() {
  const float w = getContentSize().width, W = layoutRect.size.width;
  auto* button = PushButton::create("collect_bttn.png", "", "", engine::ui::ImageSource::file);
  button->setName("spinButton");
  // Tag 0 means a press spins, tag 1 that it claims; endSpin() makes the change and onSpinButton()
  // acts on it.
  button->setTag(0);
  button->setPressedActionEnabled(true);
  scaleTo(button, button->getContentSize().width, 0.6f * W);
  button->setAnchorPoint({0.5f, 0});
  button->setPosition(0.5f * w, 10);
  button->addTouchEventListener([this](engine::Object* s, TouchEventType t) { onSpinButton(s, t); });
  const engine::Size bs = button->getContentSize();
  auto* caption = centredTTF(Localization::getInstance()->localize("SPIN_WHEEL"), 30);
  caption->setName("titleText");
  // The caption is a child of the button, so it is measured against the button's unscaled size and
  // then shrinks or grows with it.
  scaleTo(caption, caption->getContentSize().height, 0.7f * bs.height);
  caption->setPosition(0.5f * bs.width, 0.5f * bs.height);
  button->addChild(caption);
  addChild(button);
}

void WheelOfFortune::addBase() {
  // Colours and values are drawn once, before the layout that indexes them. Drawing them in
  // layOutBase() instead would give new prizes on every relayout.
  for (int k = 0; k < kSegments; ++k) drawSegment();
  auto* base = Node::create();
  base->setName("base");
  base->setAnchorPoint({0.5f, 0.5f});
  addChild(base);
  layOutBase(base);
}

// Each wedge draws its colour (red, green, blue) and then its value, one wedge after another.
void WheelOfFortune::drawSegment() {
  const float r = engine::random::uniformReal(0.2f, 0.6f);
  const float g = engine::random::uniformReal(0.2f, 0.6f);
  const float b = engine::random::uniformReal(0.2f, 0.6f);
  segmentColors.push_back({r, g, b, 1});
  // Gives multiples of 3 from 30 to 75. addSegment() relies on values having exactly two digits.
  segmentValues.push_back(3 * engine::random::uniformInt(10, 25));
}

void WheelOfFortune::layOutBase(Node* base) {
  const engine::Size size = getContentSize();
  const float W = layoutRect.size.width;
  base->setContentSize({0.8f * W, 0.8f * W});
  base->setPosition(0.5f * size.width, 0.5f * size.height);
  for (int k = 0; k < kSegments; ++k) addSegment(base, k);
}

void WheelOfFortune::addSegment(Node* base, int k) {
  const float bw = base->getContentSize().width, bh = base->getContentSize().height;
  // For a base 800 wide the wedge is about 214.4 wide and 400 high. Half its width over its height
  // is 0.268, the tangent of 15 degrees, so twelve wedges close the circle.
  const float sw = bw * kTan15, sh = 0.5f * bh;
  auto* segment = Node::create();
  segment->setName("tb_" + std::to_string(k));
  // The anchor is the wedge's tip, placed at the hub, so the rotation below swings the wedge
  // around the centre of the wheel.
  segment->setAnchorPoint({0.5f, 0});
  segment->setPosition(0.5f * bw, 0.5f * bh);
  segment->setContentSize({sw, sh});
  base->addChild(segment);

  auto* wedge = engine::DrawNode::create(2);
  wedge->drawTriangle({0, sh}, {sw, sh}, {0.5f * sw, 0}, segmentColors[k]);
  segment->addChild(wedge, 0);
  segment->setRotation(30.f * k);

  const int value = segmentValues[k];
  // The digits are stacked along the wedge with the tens nearer the rim: 57 puts "5" at 0.9 and
  // "7" at 0.74 of the wedge's height.
  const std::string digits[] = {std::to_string(value / 10), std::to_string(value % 10)};
  const float heights[] = {0.9f, 0.74f};
  for (int i = 0; i < 2; ++i) {
    auto* digit = centredTTF(digits[i], 60);
    scaleTo(digit, digit->getContentSize().height, 0.2f * sh);
    digit->setPosition(0.5f * sw, heights[i] * sh);
    segment->addChild(digit, 1);
  }
}

void WheelOfFortune::addNotch() {
  auto* notch = engine::DrawNode::create(2);
  notch->setName("notch");
  drawNotch(notch);
  addChild(notch);
  // The two moves cancel out, so the notch does not drift however long it bobs. With reduced
  // motion it stands still.
  if (!AccessibilityOptions::get().reducesMotion())
    notch->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.6f, {0, -10}), engine::MoveBy::create(0.6f, {0, 10}))));
  // Hidden until spinTheWheel() shows it.
  notch->setOpacity(0);
}

// The triangle is drawn where it points; the node's own place is the bobbing, which goes on.
void WheelOfFortune::drawNotch(engine::DrawNode* notch) {
  const engine::Size size = getContentSize();
  const float w = size.width, h = size.height, bw = 0.8f * layoutRect.size.width, bh = bw;
  // relayout() draws into the same node again, so the old triangle must be cleared first.
  notch->clear();
  // With a layout width of 1000 the wheel is 800 wide and its wedge corners reach about 414 from
  // the centre. The notch's tip is at about 446, so the bobbing, 10 units down, does not touch the
  // wedges.
  notch->drawTriangle({0.5f * w - 0.05f * bw, 0.5f * h + 0.65f * bh},
                      {0.5f * w + 0.05f * bw, 0.5f * h + 0.65f * bh}, {0.5f * w, 0.5f * h + 0.5578f * bh},
                      {1, 0, 0, 1});
}

Node* WheelOfFortune::addCoinCounter(const std::string& balance) {
  const float W = layoutRect.size.width;
  auto* counter = PushButton::create("coin_bg.png", "coin_bg.png", "coin_bg.png");
  counter->setName("creditButton");
  scaleTo(counter, counter->getContentSize().width, 0.32f * W);
  counter->setAnchorPoint({1, 1});
  counter->setPosition(layoutArea.maxX() - 1, layoutArea.maxY() - 1);
  counter->addTouchEventListener([](engine::Object*, TouchEventType) {});
  addChild(counter);

  const float cw = counter->getContentSize().width, ch = counter->getContentSize().height;
  auto* label = engine::Label::createWithTTF(balance, FONT_MAIN_TTF, 30, {}, engine::TextHAlignment::right,
                                             engine::TextVAlignment::center);
  label->setName("creditLabel");
  label->setAnchorPoint({1, 0.5f});
  // The box ends at 0.6 of the counter's width and the text is right-aligned in it, so longer
  // balances grow to the left, away from the coin at 0.8.
  label->setDimensions(0.6f * cw, label->getContentSize().height);
  label->setPosition(0.6f * cw, 0.6f * ch);
  counter->addChild(label);
  auto* coin = engine::Sprite::createWithSpriteFrameName("coin_shart.png");
  scaleTo(coin, coin->getContentSize().height, 0.45f * ch);
  coin->setPosition(0.8f * cw, 0.6f * ch);
  counter->addChild(coin);
  return counter;
}

void WheelOfFortune::spinTheWheel() {
  // The result is settled here, before anything moves. endSpin() works out the wedge from stop
  // alone, which holds only if the base starts unturned, so a second spin on the same wheel would
  // pay the wrong wedge.
  const int stop = engine::random::uniformInt(0, 11);
  const int turns = engine::random::uniformInt(3, 5);
  // With reduced motion it is still a spin, for it is the prize, but one turn, shorter and without the
  // bounce; the stop, and so the prize, is the same.
  const bool still = AccessibilityOptions::get().reducesMotion();
  // Whole turns do not affect where the wheel rests. With 3 turns and stop 4 it rotates 1080 and
  // then 120 degrees, and the easing covers both parts as one movement.
  auto* spin = engine::Sequence::create(
      engine::RotateBy::create(still ? kReducedTurnSeconds : kTurnSeconds, 360.f * (still ? 1 : turns)),
      engine::RotateBy::create(still ? kReducedStopSeconds : kStopSeconds, 30.f * stop),
      engine::CallFunc::create([this, stop] { endSpin(stop); }));
  engine::ActionInterval* eased =
      still ? static_cast<engine::ActionInterval*>(engine::EaseSineOut::create(spin))
            : engine::EaseBounceOut::create(spin);
  getChildByName("base")->runAction(eased);
  getChildByName("notch")->setOpacity(255);
}

// The bounce can reach the end of the sequence more than once; after the claim a repeat must not
// enable the claim button again, or the prize could be claimed twice.
void WheelOfFortune::endSpin(int stop) {
  if (claimed_) return;
  // Wedge k starts at 30 * k degrees and the spin adds 30 * stop, so the wedge on top is the one
  // where the two make a full circle: stop 4 gives wedge 8, since 240 + 120 = 360. The modulo
  // turns 12 into 0 for stop 0.
  prize = segmentValues[(kSegments - stop) % kSegments];
  auto* button = getChildByName<PushButton>("spinButton");
  if (button->getTag() != 1) Announcer::wheelPrize(prize);  // the bounce repeats this step
  if (auto* caption = dynamic_cast<engine::Label*>(button->getChildByName("titleText")))
    caption->setString(Localization::getInstance()->localize("CLAIM_REWARD_TEXT"));
  // Must come after the announcement check above, which takes any tag other than 1 as the first
  // pass.
  button->setTag(1);
  button->setEnabled(true);
  button->setOpacity(255);
}

bool WheelOfFortune::onKey(const engine::KeyEvent& e) {
  // Key repeats are ignored so that holding the key down cannot run on from Spin into Claim.
  if ((e.key != engine::Key::enter && e.key != engine::Key::space) || e.repeat) return false;
  auto* button = getChildByName<PushButton>("spinButton");
  if (!button || !button->isEnabled()) return false;
  onSpinButton(button, TouchEventType::ended);
  return true;
}

void WheelOfFortune::onSpinButton(engine::Object* sender, TouchEventType type) {
  if (type != TouchEventType::ended) return;
  auto* button = dynamic_cast<PushButton*>(sender);
  if (!button) return;
  const int tag = button->getTag();
  // Disabled before acting, so a second press cannot start another spin or claim. After a spin
  // endSpin() enables the button again; after a claim it stays disabled.
  button->setEnabled(false);
  button->setOpacity(100);
  if (tag == 0) {
    spinTheWheel();
    SoundPlayer::playSound(WHEEL_OF_FORTUNE);
  } else if (tag == 1) {
    claim();
  }
}

void WheelOfFortune::claim() {
  // Set first, so that a late repeat of endSpin() finds it and leaves the button disabled. The
  // credit is changed before updateChip(), which needs the new balance.
  claimed_ = true;
  Player::getInstance()->changeCredit(prize);
  updateChip(Player::getInstance()->credit);
  runAction(engine::Sequence::create(engine::DelayTime::create(2), engine::CallFunc::create([this] {
                                       // A copy: onFinish may remove the wheel, and with it the member.
                                       std::function<void()> finish = onFinish;
                                       if (finish) finish();
                                     })));
}

void WheelOfFortune::updateChip(int newBalance) {
  auto* counter = getChildByName("creditButton");
  auto* label = dynamic_cast<engine::Label*>(counter->getChildByName("creditLabel"));
  // The change is measured against the number on display, so it must be read before the label is
  // overwritten below. From "120" to 177 the chip says "+57"; from "177" to 150 it says "-27", the
  // minus coming from the number itself. No change shows "0" in the positive colour.
  const long long diff = newBalance - leadingNumber(label->getString());
  chipText_ = engine::format(diff > 0 ? "+%lld" : "%lld", diff);
  chipColor_ = diff >= 0 ? color_utils::positive_reaction() : color_utils::negative_reaction();
  chipRise_ = static_cast<float>(engine::random::uniformInt(10, 20));
  addChip(counter, 0);
  label->setString(std::to_string(newBalance));
  Announcer::coins(newBalance);
}

// updateChip() passes age 0 for a new chip; relayout() passes the time already run, so the chip
// carries on from there. Text, colour and rise come from the members, which updateChip() must have
// set.
void WheelOfFortune::addChip(Node* counter, float age) {
  const engine::Size cs = counter->getContentSize();
  auto* chip = engine::Label::createWithBMFont(FONT_BOLD_BM, chipText_);
  chip->setName("chip");
  chip->setAnchorPoint({0.5f, 0.5f});
  chip->setPosition(0.5f * cs.width, 0.5f * cs.height);
  chip->setTextColor({chipColor_.r, chipColor_.g, chipColor_.b, 255});
  scaleTo(chip, chip->getContentSize().height, cs.height);
  counter->addChild(chip, 100);
  // The spawn lasts as long as its longest part, 1.5 seconds, though the rise ends after 1.3.
  // Reduced motion keeps only the fade, of the same length. The chip then removes itself, so a
  // later relayout finds none to restore.
  engine::FiniteTimeAction* show =
      AccessibilityOptions::get().reducesMotion()
          ? static_cast<engine::FiniteTimeAction*>(engine::FadeTo::create(1.5f, 50))
          : engine::Spawn::create(engine::ScaleBy::create(1.5f, 1.5f), engine::FadeTo::create(1.5f, 50),
                                  engine::MoveBy::create(1.3f, {0, chipRise_}));
  relayout_utils::runFrom(chip, engine::Sequence::create(show, engine::RemoveSelf::create()), kChipTag, age);
}
