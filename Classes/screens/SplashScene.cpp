// The splash screen: title tiles that pop in with a random wobble, the logo jumping up from below,
// and after 2.5 s the game screen or, on a first start, the language pane over the splash.
#include "screens/SplashScene.h"

#include <string>

#include "Utils/AccessibilityOptions.h"
#include "Utils/Localization.h"
#include "Utils/layout_utils.h"
#include "Utils/relayout_utils.h"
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
Action* popAnimation(float s, bool odd, const float (&u)[3]) {
  const float small1 = 0.7f + 0.2f * u[0], big2 = 1.2f + 0.3f * u[1], small3 = 0.6f + 0.3f * u[2];
  const float big1 = 1.2f + 0.3f * u[0], small2 = 0.7f + 0.2f * u[1], big3 = 1.2f + 0.3f * u[2];
  return odd ? Sequence::create(ScaleTo::create(0.3f, s * big1), ScaleTo::create(0.3f, s * small2),
                                ScaleTo::create(0.3f, s * big3), ScaleTo::create(0.3f, s))
             : Sequence::create(ScaleTo::create(0.3f, s * small1), ScaleTo::create(0.3f, s * big2),
                                ScaleTo::create(0.3f, s * small3), ScaleTo::create(0.3f, s));
}

}  // namespace

void SplashScene::setDelay(float seconds) { delay = seconds; }

Scene* SplashScene::createScene() { return sceneWith(create(), "splash: the splash screen"); }

SplashScene* SplashScene::create() { return createObject<SplashScene>(); }

bool SplashScene::init() {
  if (!ZebBaseLayer::init(Color4B{10, 10, 10, 0})) return false;
  own_.build(this, [this] {
    layout_utils::addCover(this, "bg.jpg", getContentSize());
    write();
  });
  runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([this] { moveOn(); })));
  return true;
}

// The random draws come in the order the title has always drawn them: a tile's height, its pressed
// look (second word), its z-order, then its pop.
void SplashScene::write() {
  const float w = layoutRect.size.width, h = layoutRect.size.height;
  const std::u32string title = w_utils::convert_to_w(Localization::getInstance()->localize("SS_APPNAME"));
  const bool turkish = Localization::getInstance()->getLanguageCode() == 1;
  // The first word's length is the display name's, not measured: the layout is made for it.
  const size_t first = turkish ? 6 : 4;
  const float start = turkish ? 0.3f : 0.38f;
  auto draw = [this](Tile tile) {
    tile.z = random::uniformInt(1, 10);
    for (float& u : tile.u) u = random::uniformReal(0, 1);
    tiles_.push_back(tile);
    addTile(tile, 0);
  };
  for (size_t i = 0; i < first && i < title.size(); ++i) {
    const float d = random::uniformReal(-0.03f * w, 0.03f * w);
    draw({title[i], 0.12f, start + 0.08f * static_cast<float>(i), 0.65f + d / h, i == 0, 0, {}, i % 2 == 1});
  }
  for (size_t j = first + 1; j < title.size(); ++j) {
    const float k = static_cast<float>(j - (first + 1));
    const float d = random::uniformReal(-0.02f * w, 0.02f * w);
    const bool selected = random::uniformInt(0, 1) == 0;
    draw({title[j], 0.08f, 0.35f + 0.06f * k, 0.52f + d / h, selected, 0, {}, j % 2 == 1});
  }
  addLogo(0);
}

void SplashScene::addTile(const Tile& t, std::optional<float> popped) {
  const float x0 = layoutRect.origin.x, w = layoutRect.size.width, h = layoutRect.size.height;
  Letter* tile = Letter::create();
  tile->setContentSize({t.side * w, t.side * w});
  tile->initWithLetter(std::u32string(1, t.letter));
  tile->setAnchorPoint({0.5f, 0.5f});
  tile->setPosition(x0 + t.x * w, t.y * h);
  if (t.selected) tile->setSelected();
  addChild(tile, t.z);
  letters_.push_back(tile);
  if (popped) relayout_utils::runFrom(tile, popAnimation(tile->getScale(), t.odd, t.u), kPopTag, *popped);
}

void SplashScene::addLogo(std::optional<float> jumped) {
  const Size c = getContentSize();
  Sprite* logo = Sprite::createWithSpriteFrameName("logo_white.png");
  logo->setName("logo");
  logo->setScale(fitScale(0.3f * layoutRect.size.width, logo->getContentSize().width));
  const Vec2 below{0.5f * c.width, -0.15f * c.height}, rise{0, 0.3f * c.height};
  // With reduced motion the logo stands where its jumps would end.
  if (AccessibilityOptions::get().reducesMotion()) jumped.reset();
  logo->setPosition(jumped ? below : below + rise);
  addChild(logo);
  if (jumped) relayout_utils::runFrom(logo, JumpBy::create(0.6f, rise, 20, 3), kPopTag, *jumped);
}

void SplashScene::relayout() {
  std::vector<std::optional<float>> popped;
  for (Letter* tile : letters_) popped.push_back(relayout_utils::elapsedOf(tile, kPopTag));
  const std::optional<float> jumped = relayout_utils::elapsedOf(getChildByName("logo"), kPopTag);
  ZebBaseLayer::relayout();
  own_.remove();
  letters_.clear();
  own_.build(this, [&] {
    layout_utils::addCover(this, "bg.jpg", getContentSize());
    for (size_t i = 0; i < tiles_.size(); ++i)
      addTile(tiles_[i], i < popped.size() ? popped[i] : std::nullopt);
    addLogo(jumped);
  });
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
