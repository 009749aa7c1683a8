// The splash screen: title tiles that pop in with a random wobble, the logo jumping up from below,
// and after 2.5 s the game screen or, on a first start, the language pane over the splash.
#include "screens/SplashScene.h"

#include <string>

#include "Utils/AccessibilityOptions.h"
#include "Utils/Localization.h"
#include "Utils/layout_utils.h"
#include "Utils/w_utils.h"
#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/core/engine.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/key_value_store.h"
#include "engine/scene/scene.h"
#include "play/GameScene.h"
#include "play/Letter.h"
#include "screens/ChooseLanguagePane.h"
#include "services/Announcer.h"
#include "shell/GameConstants.h"

using namespace engine;

namespace {

using layout_utils::fitScale;

float delay = SplashScene::kDelay;

// Four 0.3 s scale steps ending at the tile's own scale; odd tiles swell where even ones shrink.
Action* popAnimation(float s, bool odd) {
  const float u1 = random::uniformReal(0, 1), u2 = random::uniformReal(0, 1), u3 = random::uniformReal(0, 1);
  const float small1 = 0.7f + 0.2f * u1, big2 = 1.2f + 0.3f * u2, small3 = 0.6f + 0.3f * u3;
  const float big1 = 1.2f + 0.3f * u1, small2 = 0.7f + 0.2f * u2, big3 = 1.2f + 0.3f * u3;
  return odd ? Sequence::create(ScaleTo::create(0.3f, s * big1), ScaleTo::create(0.3f, s * small2),
                                ScaleTo::create(0.3f, s * big3), ScaleTo::create(0.3f, s))
             : Sequence::create(ScaleTo::create(0.3f, s * small1), ScaleTo::create(0.3f, s * big2),
                                ScaleTo::create(0.3f, s * small3), ScaleTo::create(0.3f, s));
}

struct TileSpec {
  char32_t letter;
  float side, x, y;
  bool selected;
  size_t index;  // in the whole title, for the phase of the pop
};

void addTile(Node* screen, const TileSpec& place) {
  Letter* tile = Letter::create();
  tile->setContentSize({place.side, place.side});
  tile->initWithLetter(std::u32string(1, place.letter));
  tile->setAnchorPoint({0.5f, 0.5f});
  tile->setPosition(place.x, place.y);
  if (place.selected) tile->setSelected();
  screen->addChild(tile, random::uniformInt(1, 10));
  tile->runAction(popAnimation(tile->getScale(), place.index % 2 == 1));
}

}  // namespace

void SplashScene::setDelay(float seconds) { delay = seconds; }

Scene* SplashScene::createScene() { return sceneWith(create(), "splash: the splash screen"); }

SplashScene* SplashScene::create() { return createObject<SplashScene>(); }

bool SplashScene::init() {
  if (!ZebBaseLayer::init(Color4B{10, 10, 10, 0})) return false;
  layout_utils::addCover(this, "bg.jpg", getContentSize());
  write();
  runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([this] { moveOn(); })));
  return true;
}

void SplashScene::write() {
  const float x0 = layoutRect.origin.x, w = layoutRect.size.width, h = layoutRect.size.height;
  const std::u32string title = w_utils::convert_to_w(Localization::getInstance()->localize("SS_APPNAME"));
  const bool turkish = Localization::getInstance()->getLanguageCode() == 1;
  // The first word's length is the display name's, not measured: the layout is made for it.
  const size_t first = turkish ? 6 : 4;
  const float start = turkish ? 0.3f : 0.38f;
  for (size_t i = 0; i < first && i < title.size(); ++i) {
    const float d = random::uniformReal(-0.03f * w, 0.03f * w);
    addTile(this, {title[i], 0.12f * w, x0 + (start + 0.08f * static_cast<float>(i)) * w, 0.65f * h + d,
                   i == 0, i});
  }
  for (size_t j = first + 1; j < title.size(); ++j) {
    const float k = static_cast<float>(j - (first + 1));
    const float d = random::uniformReal(-0.02f * w, 0.02f * w);
    const bool selected = random::uniformInt(0, 1) == 0;
    addTile(this, {title[j], 0.08f * w, x0 + (0.35f + 0.06f * k) * w, 0.52f * h + d, selected, j});
  }
  addLogo();
}

void SplashScene::addLogo() {
  const Size c = getContentSize();
  Sprite* logo = Sprite::createWithSpriteFrameName("logo_white.png");
  logo->setScale(fitScale(0.3f * layoutRect.size.width, logo->getContentSize().width));
  logo->setPosition(0.5f * c.width, -0.15f * c.height);
  addChild(logo);
  // With reduced motion the logo stands where its jumps would end.
  if (AccessibilityOptions::get().reducesMotion())
    logo->setPositionY(0.15f * c.height);
  else
    logo->runAction(JumpBy::create(0.6f, {0, 0.3f * c.height}, 20, 3));
}

void SplashScene::moveOn() {
  if (KeyValueStore::get().getBool(KEY_LANGUAGE_SELECTED, false)) {
    goToGame();
    return;
  }
  ChooseLanguagePane* pane = ChooseLanguagePane::create();
  if (!pane) {
    goToGame();
    return;
  }
  pane->onClose = [] { Engine::get().replaceScene(GameScene::createScene()); };
  addChild(pane, 1000);
  Announcer::watchPanel(pane, "A11Y_SETTINGS_NAME", Announcer::settingsContent());
}

void SplashScene::goToGame() { Engine::get().replaceScene(GameScene::createScene()); }
