// The accessibility panel, laid out like the settings pane on its popup background. A switch reads
// "Speak: off" and so on; the wording comes from the spoken texts, so what is shown is what is said.
#include "screens/AccessibilityPane.h"

#include <algorithm>
#include <climits>

#include "Utils/AccessibilityOptions.h"
#include "Utils/Localization.h"
#include "Utils/layout_utils.h"
#include "Utils/relayout_utils.h"
#include "engine/core/engine.h"
#include "engine/input/keyboard.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/voice.h"
#include "engine/platform/window.h"
#include "engine/ui/push_button.h"
#include "services/Announcer.h"
#include "shell/GameConstants.h"

using namespace engine;
using engine::ui::PushButton;
using engine::ui::TouchEventType;

namespace {

using layout_utils::fitScale;

constexpr const char* kOptionKeys[] = {"A11Y_SPEAK", "A11Y_MOTION", "A11Y_TAP"};
constexpr float kOptionRows[] = {0.62f, 0.42f, 0.22f};  // heights on the popup, shares of its height

bool& option(int i) {
  AccessibilityOptions& o = AccessibilityOptions::get();
  return i == 0 ? o.speak : i == 1 ? o.reducedMotion : o.tapToSpell;
}

std::string optionText(int i) {
  return Announcer::fill("A11Y_OPTION",
                         {Localization::getInstance()->localize(kOptionKeys[i]),
                          Localization::getInstance()->localize(option(i) ? "A11Y_ON" : "A11Y_OFF")});
}

// A pill as wide as width with a title of textSize design units, whatever the pill's scale.
PushButton* pillButton(const std::string& title, float width, float textSize) {
  PushButton* button = PushButton::create("btn_buy.png", "btn_buy.png", "btn_buy.png");
  button->setPressedActionEnabled(true);
  const float scale = fitScale(width, button->getContentSize().width);
  button->setScale(scale);
  button->setTitleFontName(FONT_MAIN_TTF);
  button->setTitleFontSize(scale > 0 ? textSize / scale : textSize);
  button->setTitleColor({0, 0, 0});
  button->setTitleText(title);
  return button;
}

// Turning speech on starts the voice now; a headless run stays silent.
void applySpeak(bool on) {
  if (!on)
    voice::stop();
  else if (!window::options().headless)
    voice::start(voice::When::always);
}

std::string panelContent() {
  std::string content;
  for (int i = 0; i < 3; ++i) content += (i ? "; " : "") + optionText(i);
  return content;
}

}  // namespace

void AccessibilityPane::addSettingsRow(ZebBaseLayer* pane, Sprite* bg) {
  const Size b = bg->getContentSize();
  PushButton* row =
      pillButton(Localization::getInstance()->localize("A11Y_ACCESS_NAME"), 0.45f * b.width, 22);
  row->setName(kRowName);
  row->setAnchorPoint({0.5f, 1});
  // Just below the popup; on a frame too low for that (a landscape window), as low as the screen
  // lets it stand, over the popup's edge.
  const float scale = bg->getScaleY(), height = row->getContentSize().height * row->getScaleY();
  const float bgBottom = bg->getPositionY() - 0.5f * scale * b.height;
  const float lowestTop = scale > 0 ? (4 - bgBottom) / scale + height : 0;
  row->setPosition(0.5f * b.width, std::max(-0.02f * b.height, lowestTop));
  row->addTouchEventListener([pane](Object*, TouchEventType type) {
    if (type != TouchEventType::ended) return;
    AccessibilityPane* panel = create();
    if (!panel) return;
    pane->addChild(panel, INT_MAX);
    Announcer::watchPanel(panel, "A11Y_ACCESS_NAME", panelContent());
  });
  bg->addChild(row);
}

bool AccessibilityPane::init() {
  if (!ZebBaseLayer::init(Color4B{100, 100, 100, 100})) return false;
  setName(kName);
  addTouchHandler(true);
  own_.build(this, [this] { build(); });
  addKeys();
  return true;
}

void AccessibilityPane::relayout() {
  ZebBaseLayer::relayout();
  own_.remove();
  own_.build(this, [this] { build(); });
}

void AccessibilityPane::build() {
  Sprite* bg = Sprite::createWithSpriteFrameName("pop_up_bg.png");
  bg->setPosition(layoutArea.midX(), layoutArea.midY());
  bg->setScale(fitScale(0.8f * layoutArea.size.width, bg->getContentSize().width));
  addChild(bg);
  addCloseButton(bg, [this] { close(); });
  addTitle(bg);
  for (int i = 0; i < 3; ++i) addOption(bg, i);
}

void AccessibilityPane::addTitle(Sprite* bg) {
  const Size b = bg->getContentSize();
  Label* title = Label::createWithTTF(Localization::getInstance()->localize("A11Y_TITLE"), FONT_MAIN_TTF, 45);
  title->setAnchorPoint({0, 0.5f});
  // As wide as the settings pane's heading at most: the Turkish word is long.
  const float width = title->getContentSize().width;
  if (width > 0.75f * b.width) title->setScale(0.75f * b.width / width);
  title->setPosition(0.115f * b.width, 0.9f * b.height);
  bg->addChild(title, 1);
}

void AccessibilityPane::addOption(Sprite* bg, int i) {
  const Size b = bg->getContentSize();
  PushButton* button = pillButton(optionText(i), 0.8f * b.width, 26);
  button->setName(kOptionNames[i]);
  button->setPosition(0.5f * b.width, kOptionRows[i] * b.height);
  button->addTouchEventListener([this, i](Object*, TouchEventType type) {
    if (type == TouchEventType::ended) toggle(i);
  });
  bg->addChild(button);
}

void AccessibilityPane::addKeys() {
  auto* keys = KeyListener::create();
  keys->setModal(true);
  keys->onKeyPressed = [this](const KeyEvent& e) {
    if (e.key != Key::escape) return false;
    close();
    return true;
  };
  keys->onText = [this](const std::string& utf8) {
    if (utf8.size() != 1 || utf8[0] < '1' || utf8[0] > '3') return false;
    toggle(utf8[0] - '1');
    return true;
  };
  Engine::get().getKeyDispatcher().addListener(keys, this);
}

void AccessibilityPane::toggle(int i) {
  if (i < 0 || i > 2) return;
  option(i) = !option(i);
  AccessibilityOptions::get().save();
  if (i == 0) applySpeak(option(i));
  refresh(i);
  Announcer::optionChanged(kOptionKeys[i], option(i));
}

void AccessibilityPane::refresh(int i) {
  if (auto* button = dynamic_cast<PushButton*>(findByName(kOptionNames[i])))
    button->setTitleText(optionText(i));
}

void AccessibilityPane::close() { removeFromParent(); }
