// The settings pane: heading, two language tiles with their progress, the sound toggle and the
// close button, all laid out on the popup background. A flag tap switches language and restarts.
#include "screens/ChooseLanguagePane.h"

#include <climits>
#include <string>

#include "Utils/Localization.h"
#include "Utils/color_utils.h"
#include "Utils/layout_utils.h"
#include "Utils/relayout_utils.h"
#include "Utils/w_utils.h"
#include "design/LevelDesignScene.h"
#include "engine/core/engine.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/key_value_store.h"
#include "engine/scene/scene.h"
#include "engine/ui/push_button.h"
#include "play/GameScene.h"
#include "screens/AccessibilityPane.h"
#include "screens/LanguageItem.h"
#include "services/SoundPlayer.h"
#include "shell/GameConstants.h"

using namespace engine;
using engine::ui::PushButton;
using engine::ui::TouchEventType;

namespace {

using layout_utils::fitScale;

// Reads the sound state afresh on each call, so the toggle shows the right frame both when it is
// built and after a tap.
const char* soundFrame() {
  return SoundPlayer::getInstance()->soundOn ? "toggle_sound_on.png" : "toggle_sound_off.png";
}

}  // namespace

ChooseLanguagePane* ChooseLanguagePane::create() { return createObject<ChooseLanguagePane>(); }

bool ChooseLanguagePane::init() {
  if (!ZebBaseLayer::init(Color4B{100, 100, 100, 100})) return false;
  setName(kName);
  addTouchHandler(true);
  // Building through own_ records what updateUI adds, so relayout can take away just those
  // children and leave a panel opened over the pane alone.
  own_.build(this, [this] { updateUI(); });
  addModalKeys([this](const KeyEvent& e) { return onKey(e); });
  return true;
}

// Returns true only for a key it acted on. Repeats are turned down before either branch, so
// holding Return cannot restart play again and again.
bool ChooseLanguagePane::onKey(const KeyEvent& e) {
  if (e.repeat) return false;
  if (e.key == Key::escape) {
    close();
    return true;
  }
  if (e.key != Key::enter) return false;
  // Passing the code already in use still runs the whole switch: the choice is stored, the words
  // are reloaded and the scene is replaced.
  changeLanguage(Localization::getInstance()->getLanguageCode());
  return true;
}

// The base class goes first because the rebuild reads layoutArea. The rebuild also points
// titleLabel and subtitleLabel at new labels, so a pointer copied from them earlier must not be
// used afterwards.
void ChooseLanguagePane::relayout() {
  ZebBaseLayer::relayout();
  own_.remove();
  own_.build(this, [this] { updateUI(); });
}

void ChooseLanguagePane::close() {
  RefPtr<ChooseLanguagePane> keep(this);  // onClose may replace the scene that holds the pane
  if (onClose) onClose();
  removeFromParent();
}

// The background has to come first: the other parts are laid out in its content size, and most are
// its children.
void ChooseLanguagePane::updateUI() {
  Sprite* bg = addBackground();
  addCloseButton(bg, [this] { close(); });
  addTexts(bg);
  addLanguageTiles(bg);
  addSoundToggle(bg);
  AccessibilityPane::addSettingsRow(this, bg);
}

Sprite* ChooseLanguagePane::addBackground() {
  Sprite* bg = Sprite::createWithSpriteFrameName("pop_up_bg.png");
  bg->setPosition(layoutArea.midX(), layoutArea.midY());
  // The children inherit this scale, which is why the other methods place them in shares of the
  // background's unscaled content size.
  bg->setScale(fitScale(0.8f * layoutArea.size.width, bg->getContentSize().width));
  addChild(bg);
  return bg;
}

void ChooseLanguagePane::addTexts(Sprite* bg) {
  const Size b = bg->getContentSize();
  Localization* loc = Localization::getInstance();
  titleLabel =
      Label::createWithTTF(loc->localize("SETTINGS"), FONT_MAIN_TTF, 45, {0.7f * b.width, 0.1f * b.height},
                           TextHAlignment::left, TextVAlignment::center);
  // With the anchor at the lower left corner, the heading's box covers 0.115 to 0.815 of the width
  // and 0.85 to 0.95 of the height.
  titleLabel->setAnchorPoint({0, 0});
  titleLabel->setPosition(0.115f * b.width, 0.85f * b.height);
  bg->addChild(titleLabel, 1);

  subtitleLabel = Label::createWithTTF(loc->localize("CHOOSE_LANGUAGE"), FONT_MAIN_TTF, 20,
                                       {0.7f * b.width, 0}, TextHAlignment::left, TextVAlignment::center);
  subtitleLabel->setTextColor(color_utils::caption_color());
  subtitleLabel->setAnchorPoint({0, 0});
  subtitleLabel->setPosition(0.115f * b.width, 0.73f * b.height);
  bg->addChild(subtitleLabel, 1);
}

void ChooseLanguagePane::addLanguageTiles(Sprite* bg) {
  const Size b = bg->getContentSize();
  auto progress = Localization::getInstance()->getCurrentLevelsOfLanguages();
  const float xs[] = {0.3f, 0.7f};
  // The language code doubles as the index into progress and xs, so a further language needs an
  // entry in both. Tiles 0.37 wide centred at 0.3 and 0.7 span 0.115 to 0.485 and 0.515 to 0.885,
  // which lines the left one up with the texts.
  for (int32_t lang : {0, 1}) {
    LanguageItem* tile = LanguageItem::create();
    tile->initWithLang(lang, progress[lang], [this](int32_t code) { changeLanguage(code); });
    tile->setScale(fitScale(0.37f * b.width, tile->getContentSize().width));
    tile->setPosition(xs[lang] * b.width, 0.56f * b.height);
    bg->addChild(tile);
  }
}

void ChooseLanguagePane::addSoundToggle(Sprite* bg) {
  const Size b = bg->getContentSize();
  PushButton* sound = PushButton::create(soundFrame(), soundFrame(), soundFrame());
  sound->setName(kSoundName);
  sound->setPressedActionEnabled(true);
  sound->setScale(fitScale(0.3f * b.width, sound->getContentSize().width));
  sound->setPosition(0.5f * b.width, 0.15f * b.height);
  // The button holds this listener, so the captured pointer lasts as long as the listener can be
  // called. The sound is flipped before the textures are loaded because soundFrame reads the new
  // state.
  sound->addTouchEventListener([sound](Object*, TouchEventType type) {
    if (type != TouchEventType::ended) return;
    SoundPlayer::toggleSound();
    sound->loadTextures(soundFrame(), soundFrame(), soundFrame());
  });
  bg->addChild(sound);
}

void ChooseLanguagePane::changeLanguage(int code) {
  // The splash screen reads this flag to skip the pane on later starts. close() does not set it,
  // so a player who only closes the pane is asked again.
  KeyValueStore::get().setBool(KEY_LANGUAGE_SELECTED, true);
  KeyValueStore::get().flush();
  // The code must be set before the words are loaded, so that the list is the new language's.
  Localization::getInstance()->setLanguageCode(code);
  w_utils::load_words();
  Engine::get().replaceScene(Localization::getInstance()->getAppMode() != 0 ? LevelDesignScene::createScene()
                                                                            : GameScene::createScene());
}
