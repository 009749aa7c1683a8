// The level complete screen: written words two to a row, a pulsing Continue over a breathing glow,
// and the hand-over to the rating prompt, the interstitial and the next game screen.
#include "screens/WinLevelScene.h"

#include <algorithm>
#include <climits>

#include "Utils/AccessibilityOptions.h"
#include "Utils/LevelLoader.h"
#include "Utils/Localization.h"
#include "Utils/layout_utils.h"
#include "Utils/relayout_utils.h"
#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/nodes/label.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/main_thread.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/scene.h"
#include "engine/ui/push_button.h"
#include "play/GameScene.h"
#include "play/MeaningCard.h"
#include "play/WordComp.h"
#include "screens/WheelOfFortune.h"
#include "services/Announcer.h"
#include "services/IncentivizedReview.h"
#include "services/SoundPlayer.h"
#include "services/ThirdPartyManager.h"
#include "shell/GameConstants.h"

using namespace engine;
using engine::ui::PushButton;
using engine::ui::TouchEventType;

namespace {

// A missing image has no size; scaling by it would poison the transform.
using layout_utils::fitScale;

constexpr const char* kContinueFrame = "btn_continue.png";
// Continue breathes up to this scale; the words must stay clear of it at its largest.
constexpr float kContinuePulse = 1.11f;
// Row step and box size of the written words at full size, as shares of the layout width.
constexpr float kRowStep = 0.1f, kBoxShare = 0.08f;

// Breathes in for 1.4 s and out for 0.8 s, forever.
ActionInterval* glowPulse(float outScale, float inScale) {
  return Sequence::create(Spawn::create(FadeTo::create(1.4f, 255), ScaleTo::create(1.4f, inScale)),
                          Spawn::create(FadeTo::create(0.8f, 30), ScaleTo::create(0.8f, outScale)));
}

}  // namespace

Scene* WinLevelScene::createScene(std::vector<std::u32string> words) {
  return sceneWith(create(std::move(words)), "win: the level complete screen");
}

WinLevelScene* WinLevelScene::create(std::vector<std::u32string> words) {
  auto* layer = new WinLevelScene();
  if (!layer->initWithWords(std::move(words))) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool WinLevelScene::initWithWords(std::vector<std::u32string> words) {
  if (!ZebBaseLayer::init(Color4B{10, 10, 10, 0})) return false;
  writtenWords = std::move(words);
  own_.build(this, [this] { layOut(0); });
  auto* keys = KeyListener::create();
  keys->onKeyPressed = [this](const KeyEvent& e) { return onKey(e); };
  Engine::get().getKeyDispatcher().addListener(keys, this);
  SoundPlayer::playSound(WIN);
  Announcer::levelComplete(writtenWords);
  openWheelOrEnable();
  playEffect();
  MeaningCard::listenForTaps(this);
  MeaningCard::listenForKey(this, [this] {
    return getChildByName(kWheelName) || writtenWords.empty() ? std::u32string() : writtenWords.back();
  });
  return true;
}

void WinLevelScene::layOut(std::optional<float> age) {
  layout_utils::addCover(this, "continue_bg.jpg", getContentSize());
  addHeading();
  addWords();
  addGlow(age);
  addContinueButton(age);
}

void WinLevelScene::relayout() {
  const PushButton* before = continueButton();
  const bool enabled = before && before->isEnabled();
  const std::optional<float> age = relayout_utils::elapsedOf(getChildByName(kGlowName), kPulseTag);
  ZebBaseLayer::relayout();
  own_.remove();
  wordComps.clear();
  own_.build(this, [this, age] { layOut(age); });
  continueButton()->setEnabled(enabled);
  if (Node* effect = getChildByName(kEffectName)) placeEffect(effect);
}

std::vector<Vec2> WinLevelScene::calculatePositions() const {
  const float x = layoutRect.origin.x, lw = layoutRect.size.width, lh = layoutRect.size.height;
  const size_t n = writtenWords.size();
  const float step = kRowStep * rowScale();
  auto rowY = [&](size_t r) { return 0.84f * lh - step * lw * static_cast<float>(r); };
  std::vector<Vec2> centres;
  for (size_t r = 0; r < n / 2; ++r) {
    centres.push_back({x + 0.25f * lw, rowY(r)});
    centres.push_back({x + 0.75f * lw, rowY(r)});
  }
  if (n % 2 == 1) centres.push_back({x + 0.5f * lw, rowY(n / 2)});
  return centres;
}

float WinLevelScene::continueTop() const {
  SpriteFrame* frame = SpriteFrameCache::get().getSpriteFrameByName(kContinueFrame);
  const float half = frame ? 0.5f * kContinuePulse * frame->getOriginalSize().height : 0;
  return 0.7f * layoutArea.size.width + half;
}

float WinLevelScene::rowScale() const {
  const size_t rows = (writtenWords.size() + 1) / 2;
  if (rows == 0) return 1;
  const float lw = layoutRect.size.width, lh = layoutRect.size.height;
  // From the first row's centre down to the last row's lower edge, at full size.
  const float reach = lw * (kRowStep * static_cast<float>(rows - 1) + 0.5f * kBoxShare);
  const float room = 0.84f * lh - continueTop() - 0.02f * lh;
  return std::clamp(room / reach, 0.f, 1.f);
}

void WinLevelScene::addHeading() {
  const Size s = getContentSize();
  Label* heading = Label::createWithTTF(Localization::getInstance()->localize("WL_WRITTEN"), FONT_MAIN_TTF,
                                        25, {}, TextHAlignment::center);
  heading->setAnchorPoint({0.5f, 0.5f});
  heading->setPosition(0.5f * s.width, 0.91f * s.height);
  addChild(heading);
}

void WinLevelScene::addWords() {
  const std::vector<Vec2> centres = calculatePositions();
  const float box = kBoxShare * rowScale() * layoutRect.size.width;
  for (size_t i = 0; i < writtenWords.size(); ++i) {
    WordComp* row = WordComp::create();
    row->initWithWord(writtenWords[i], box);
    row->setAnchorPoint({0.5f, 0.5f});
    row->setPosition(centres[i]);
    addChild(row);
    row->openWord();
    wordComps.push_back(row);
  }
}

// The glow and Continue breathe together from the moment they are built, so the glow's time serves
// both; none is a glow whose one fade of reduced motion is over.
void WinLevelScene::addGlow(std::optional<float> age) {
  const float cw = layoutArea.size.width, lw = layoutRect.size.width;
  Sprite* glow = Sprite::createWithSpriteFrameName("circle_motion.png");
  glow->setName(kGlowName);
  const float frameWidth = glow->getContentSize().width;
  const float rest = fitScale(0.8f * lw, frameWidth);
  glow->setPosition(layoutArea.midX(), 0.7f * cw);
  glow->setScale(rest);
  glow->setOpacity(30);
  addChild(glow);
  // With reduced motion the glow does not breathe: it fades in once and stays.
  if (!AccessibilityOptions::get().reducesMotion())
    relayout_utils::runFrom(glow, RepeatForever::create(glowPulse(rest, fitScale(1.1f * lw, frameWidth))),
                            kPulseTag, age.value_or(0));
  else if (age)
    relayout_utils::runFrom(glow, FadeTo::create(1.4f, 160), kPulseTag, *age);
  else
    glow->setOpacity(160);
}

void WinLevelScene::addContinueButton(std::optional<float> age) {
  const float cw = layoutArea.size.width;
  PushButton* button = PushButton::create(kContinueFrame, kContinueFrame, kContinueFrame);
  button->setName(kContinueName);
  button->setPressedActionEnabled(true);
  button->addTouchEventListener([this](Object*, TouchEventType type) {
    if (type == TouchEventType::ended) onContinue();
  });
  button->setPosition(layoutArea.midX(), 0.7f * cw);
  button->setTitleText(Localization::getInstance()->localize("WL_CONTINUE"));
  button->setTitleFontName(FONT_MAIN_TTF);
  button->setTitleFontSize(45);
  Label* title = button->getTitleLabel();
  title->setPosition(title->getPositionX(), -0.5f * title->getPositionY());
  button->setEnabled(false);
  addChild(button);
  if (AccessibilityOptions::get().reducesMotion()) return;
  relayout_utils::runFrom(button,
                          RepeatForever::create(Sequence::create(ScaleBy::create(1.4f, kContinuePulse),
                                                                 ScaleBy::create(0.8f, 1 / kContinuePulse))),
                          kPulseTag, age.value_or(0));
}

void WinLevelScene::openWheelOrEnable() {
  const int counter = LevelLoader::storedCounter();
  if (counter == 0 || counter % 10 != 0) {
    continueButton()->setEnabled(true);
    return;
  }
  WheelOfFortune* wheel = WheelOfFortune::create();
  if (!wheel) {
    // Without a wheel nothing would ever enable Continue and the player would be stuck here.
    log("win: the wheel of fortune could not be built");
    continueButton()->setEnabled(true);
    return;
  }
  wheel->setName(kWheelName);
  wheel->onFinish = [this] { onWheelFinished(); };
  addChild(wheel, 1000);
  Announcer::watchPanel(wheel, "A11Y_WHEEL_NAME", Localization::getInstance()->localize("A11Y_WHEEL_SPIN"));
}

void WinLevelScene::onWheelFinished() {
  if (Node* wheel = getChildByName(kWheelName)) wheel->removeFromParent();
  continueButton()->setEnabled(true);
}

void WinLevelScene::playEffect() {
  if (AccessibilityOptions::get().reducesMotion()) return;  // no confetti
  ParticleSystem* effect = ParticleSystem::create("particles/finish_screen.plist");
  effect->setName(kEffectName);
  addChild(effect, INT_MAX);
  placeEffect(effect);
  effect->setAutoRemoveOnFinish(true);
}

void WinLevelScene::placeEffect(Node* effect) {
  const Size s = getContentSize();
  effect->setPosition(effect->getAnchorPoint().x * s.width, 0.9f * s.height);
}

void WinLevelScene::onContinue() {
  if (IncentivizedReview::getInstance()->show(false)) return;
  const int counter = LevelLoader::storedCounter();
  if (counter > 2 && counter % 3 == 2) ThirdPartyManager::showInterstitialAd();
  // Every new game screen starts the next level: a second press before the scene changes would skip one.
  continueButton()->setEnabled(false);
  Engine::get().replaceScene(GameScene::createScene());
}

bool WinLevelScene::onKey(const KeyEvent& e) {
  if ((e.key != Key::enter && e.key != Key::space) || e.repeat) return false;
  PushButton* button = continueButton();
  if (!button || !button->isEnabled()) return false;
  onContinue();
  return true;
}

void WinLevelScene::goToGame() {
  main_thread::post([] { Engine::get().replaceScene(GameScene::createScene()); });
}

PushButton* WinLevelScene::continueButton() const { return getChildByName<PushButton>(kContinueName); }
