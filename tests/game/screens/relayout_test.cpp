// A frame that changes size: every screen and overlay lays itself out again where it stands, keeps
// what it shows and where its flow and animations are, and replays nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Utils/AccessibilityOptions.h"
#include "Utils/Player.h"
#include "engine/base/event_log.h"
#include "engine/nodes/color_layer.h"
#include "engine/platform/files.h"
#include "engine/platform/view.h"
#include "engine/scene/relayout.h"
#include "engine/ui/menu.h"
#include "engine/ui/push_button.h"
#include "play/ExtraWordsView.h"
#include "play/GameScene.h"
#include "play/Letter.h"
#include "play/MessagePanel.h"
#include "play/WordComp.h"
#include "screens/AccessibilityPane.h"
#include "screens/ChooseLanguagePane.h"
#include "screens/RateView.h"
#include "screens/SplashScene.h"
#include "screens/StoreScene.h"
#include "screens/WheelOfFortune.h"
#include "screens/WinLevelScene.h"
#include "services/SoundPlayer.h"
#include "services/video_overlay.h"
#include "shell/AppDelegate.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

using engine::Engine;
using engine::Node;
using engine::Rect;
using engine::Scene;
using engine::Size;
using engine::ui::PushButton;

constexpr float kEps = 0.01f;

// The frame changes the tests make, in the fixture's resource set: landscape, a small phone, back.
const Size kFrames[] = {{960, 540}, {320, 480}, {540, 960}};

class RelayoutTest : public screens_testing::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // One file per test: ctest runs the tests side by side.
    events = ::testing::TempDir() + "relayout_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl";
    ASSERT_TRUE(engine::events::open(events));
    SoundPlayer::preloadSounds();
  }
  void TearDown() override {
    AccessibilityOptions::get().reducedMotion = false;
    engine::events::close();
    std::remove(events.c_str());
    resize({540, 960});
    engine::Files::get().setSearchPaths({"res/1x/", "res/"});
    ScreensTest::TearDown();
  }
  // A new frame, as a resized window gives it; the layout follows at the next frame.
  void resize(Size frame) {
    Engine::get().resizeFrame(frame);
    Engine::get().step(game_testing::kFrame);
  }
  // n fixed frames.
  static void frames(int n) {
    for (int i = 0; i < n; ++i) Engine::get().step(game_testing::kFrame);
  }
  // A bare screen as the running scene, for an overlay to open over.
  static ZebBaseLayer* showPlainScreen() {
    auto* screen = engine::createObject<ZebBaseLayer>(engine::Color4B{0, 0, 0, 255});
    Scene* scene = Scene::create();
    scene->addChild(screen);
    show(scene);
    return screen;
  }
  static Rect visible() { return {Engine::get().getVisibleOrigin(), Engine::get().getVisibleSize()}; }
  // How many times a sound played so far (the events file is written line by line).
  int played(const std::string& file) const {
    std::ifstream in(events);
    int n = 0;
    for (std::string line; std::getline(in, line);)
      n += line.find("\"type\":\"sound\"") != std::string::npos && line.find(file) != std::string::npos;
    return n;
  }

  AppDelegate app;  // answers the engine's frame-changed call
  std::string events;
};

bool within(const Rect& inner, const Rect& outer) {
  return inner.minX() >= outer.minX() - kEps && inner.minY() >= outer.minY() - kEps &&
         inner.maxX() <= outer.maxX() + kEps && inner.maxY() <= outer.maxY() + kEps;
}

template <typename T>
std::vector<T*> all(Node* root) {
  std::vector<T*> out;
  std::function<void(Node*)> walk = [&](Node* n) {
    if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
    for (Node* child : n->getChildren()) walk(child);
  };
  walk(root);
  return out;
}

TEST_F(RelayoutTest, TheGameScreenIsLaidOutInPlaceForTheNewFrame) {
  start();
  Scene* before = Engine::get().getRunningScene();
  GameScene* game = screen();
  resize({480, 800});
  EXPECT_EQ(Engine::get().getRunningScene(), before);
  EXPECT_EQ(screen(), game);
  EXPECT_EQ(Engine::get().getView()->getDesignResolutionSize(), (Size{576, 960}));
  EXPECT_EQ(screen()->getContentSize(), (Size{576, 960}));
}

TEST_F(RelayoutTest, TheLevelCompleteScreenLaysItselfOutInPlace) {
  setCounter(1);
  show(WinLevelScene::createScene({U"AT", U"HAT", U"THAT"}));
  auto* win = layer<WinLevelScene>();
  ASSERT_NE(win, nullptr);
  Node* effect = win->getChildByName(WinLevelScene::kEffectName);
  ASSERT_NE(effect, nullptr);
  run(0.7f);
  for (Size frame : kFrames) {
    SCOPED_TRACE(std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)));
    const float pulse = win->getChildByName(WinLevelScene::kContinueName)->getScale();
    resize(frame);
    ASSERT_EQ(layer<WinLevelScene>(), win);
    EXPECT_EQ(win->getContentSize(), Engine::get().getVisibleSize());
    auto* button = win->getChildByName<PushButton>(WinLevelScene::kContinueName);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_NEAR(button->getPositionX(), win->layoutArea.midX(), kEps);
    // The breathing goes on from where it was, one frame later.
    EXPECT_NEAR(button->getScale(), pulse, 0.01f);
    ASSERT_EQ(win->wordComps.size(), 3u);
    EXPECT_NEAR(win->wordComps[0]->getPositionX() + win->wordComps[1]->getPositionX(),
                2 * win->layoutArea.midX(), kEps);
    EXPECT_NEAR(win->wordComps[2]->getPositionX(), win->layoutArea.midX(), kEps);
    for (WordComp* row : win->wordComps) EXPECT_TRUE(within(row->getBoundingBox(), visible()));
    EXPECT_EQ(win->getChildByName(WinLevelScene::kEffectName), effect);  // the same confetti, not new ones
  }
  EXPECT_EQ(played("win.mp3"), 1);
}

// With reduced motion the glow fades in once: a new frame neither starts the fade again nor lets
// anything breathe.
TEST_F(RelayoutTest, WithReducedMotionTheGlowStaysFadedInAndNothingBreathes) {
  AccessibilityOptions::get().reducedMotion = true;
  setCounter(1);
  show(WinLevelScene::createScene({U"HAT"}));
  auto* win = layer<WinLevelScene>();
  frames(30);  // halfway through the fade
  const uint8_t halfway = win->getChildByName(WinLevelScene::kGlowName)->getOpacity();
  resize(kFrames[0]);
  EXPECT_NEAR(win->getChildByName(WinLevelScene::kGlowName)->getOpacity(), halfway, 6);
  frames(90);
  resize(kFrames[1]);
  EXPECT_EQ(win->getChildByName(WinLevelScene::kGlowName)->getOpacity(), 160);
  EXPECT_EQ(win->getChildByName(WinLevelScene::kGlowName)->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(win->getChildByName(WinLevelScene::kContinueName)->getNumberOfRunningActions(), 0u);
}

TEST_F(RelayoutTest, TheWheelOfFortuneTurnsOnAndPaysOnce) {
  setCounter(10);
  show(WinLevelScene::createScene({U"HAT"}));
  auto* win = layer<WinLevelScene>();
  auto* wheel = dynamic_cast<WheelOfFortune*>(win->getChildByName(WinLevelScene::kWheelName));
  ASSERT_NE(wheel, nullptr);
  const std::vector<int> values = wheel->segmentValues;
  tap(wheel->getChildByName("spinButton"));
  run(1);
  const float turned = wheel->getChildByName("base")->getRotation();
  resize(kFrames[0]);
  ASSERT_EQ(win->getChildByName(WinLevelScene::kWheelName), wheel);
  EXPECT_EQ(wheel->segmentValues, values);
  EXPECT_EQ(wheel->getContentSize(), Engine::get().getVisibleSize());
  EXPECT_NEAR(wheel->getChildByName("base")->getPositionX(), 0.5f * Engine::get().getVisibleSize().width,
              kEps);
  EXPECT_GT(wheel->getChildByName("base")->getRotation(), turned);  // still turning, not from the start
  auto* spin = wheel->getChildByName<PushButton>("spinButton");
  EXPECT_FALSE(spin->isEnabled());
  EXPECT_EQ(spin->getOpacity(), 100);
  EXPECT_EQ(wheel->getChildByName("notch")->getOpacity(), 255);
  EXPECT_TRUE(within(spin->getBoundingBox(), visible()));

  run(6);
  spin = wheel->getChildByName<PushButton>("spinButton");
  ASSERT_TRUE(spin->isEnabled());
  EXPECT_EQ(spin->getTag(), 1);
  const int before = Player::getInstance()->credit, prize = wheel->prize;
  tap(spin);
  resize(kFrames[1]);
  auto* label = wheel->getChildByName("creditButton")->getChildByName<engine::Label>("creditLabel");
  EXPECT_EQ(label->getString(), std::to_string(before + prize));
  EXPECT_NE(wheel->getChildByName("creditButton")->getChildByName("chip"), nullptr);  // still rising
  resize(kFrames[2]);
  run(2);
  EXPECT_EQ(win->getChildByName(WinLevelScene::kWheelName), nullptr);
  EXPECT_TRUE(win->getChildByName<PushButton>(WinLevelScene::kContinueName)->isEnabled());
  EXPECT_EQ(Player::getInstance()->credit, before + prize);  // the wheel is gone: a one-off prize
  EXPECT_EQ(all<WheelOfFortune>(Engine::get().getRunningScene()).size(), 0u);
  EXPECT_EQ(played("wheel_of_fortune.mp3"), 1);
}

TEST_F(RelayoutTest, AQueuedScreenIsLaidOutForTheNewFrame) {
  start();
  Engine::get().replaceScene(WinLevelScene::createScene({U"HAT"}));
  resize({480, 800});
  auto* win = layer<WinLevelScene>();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->getContentSize(), (Size{576, 960}));
  EXPECT_NEAR(win->getChildByName(WinLevelScene::kContinueName)->getPositionX(), 288, kEps);
}

// A plain screen with one overlay over it, built by each row of the table below.
struct Overlay {
  const char* name;
  std::function<Node*(ZebBaseLayer* screen)> open;
};

std::vector<std::u32string> manyWords(size_t n) {
  std::vector<std::u32string> out;
  for (size_t i = 0; i < n; ++i)
    out.push_back(std::u32string(3 + i % 4, static_cast<char32_t>(U'A' + i % 26)));
  return out;
}

const Overlay kOverlays[] = {
    {"store", [](ZebBaseLayer* screen) -> Node* { return StoreScene::openOver(screen); }},
    {"settings pane",
     [](ZebBaseLayer* screen) -> Node* {
       auto* pane = ChooseLanguagePane::create();
       screen->addChild(pane, 1000);
       return pane;
     }},
    {"rating prompt",
     [](ZebBaseLayer* screen) -> Node* {
       auto* prompt = RateView::create();
       prompt->setAnchorPoint({0, 0});
       prompt->setContentSize(Engine::get().getVisibleSize());
       prompt->initOptions(0);
       screen->getParent()->addChild(prompt, 1000);
       return prompt;
     }},
    {"extra words",
     [](ZebBaseLayer* screen) -> Node* {
       auto* panel = ExtraWordsView::create();
       panel->placer = [screen](ExtraWordsView& p) {
         p.setContentSize(screen->layoutRect.size);
         p.setAnchorPoint({0.5f, 0.5f});
         p.setPosition(0.5f * screen->getContentSize().width, 0.5f * screen->getContentSize().height);
       };
       panel->initWithWords(manyWords(30));
       screen->addChild(panel);
       return panel;
     }},
    {"no extra words",
     [](ZebBaseLayer* screen) -> Node* {
       auto* panel = ExtraWordsView::create();
       panel->initWithWords({});
       screen->addChild(panel);
       return panel;
     }},
    {"accessibility panel",
     [](ZebBaseLayer* screen) -> Node* {
       auto* panel = AccessibilityPane::create();
       screen->addChild(panel, 1000);
       return panel;
     }},
    {"message",
     [](ZebBaseLayer* screen) -> Node* {
       auto* message = MessagePanel::create("You don't have enough credits, buy now!");
       screen->addChild(message, 1000);
       return message;
     }},
    {"video",
     [](ZebBaseLayer*) -> Node* {
       services::VideoOverlay::get().start("videoInterstitial", 4, nullptr);
       return Engine::get().getRunningScene()->getChildByName("adVideo");
     }},
};

// After each frame change every control of the overlay lies inside the visible area and, for
// those that veil the screen, something of the overlay covers the whole of it.
TEST_F(RelayoutTest, EveryOverlayCoversTheNewFrameWithItsControlsInside) {
  for (const Overlay& o : kOverlays) {
    SCOPED_TRACE(o.name);
    ZebBaseLayer* screen = showPlainScreen();
    Node* overlay = o.open(screen);
    ASSERT_NE(overlay, nullptr);
    run(0.3f);  // a message has slid in
    for (Size frame : kFrames) {
      SCOPED_TRACE(std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)));
      resize(frame);
      ASSERT_TRUE(overlay->getParent()) << "the overlay closed";
      for (auto* button : all<PushButton>(overlay))
        EXPECT_TRUE(within(button->getWorldBoundingBox(), visible()));
      for (auto* item : all<engine::ui::MenuItem>(overlay))
        EXPECT_TRUE(within(item->getWorldBoundingBox(), visible()));
      if (dynamic_cast<MessagePanel*>(overlay)) {
        EXPECT_TRUE(within(overlay->getWorldBoundingBox(), visible()));
        continue;
      }
      bool veiled = within(visible(), overlay->getWorldBoundingBox());
      for (auto* veil : all<engine::ColorLayer>(overlay))
        veiled |= within(visible(), veil->getWorldBoundingBox());
      EXPECT_TRUE(veiled);
    }
    services::VideoOverlay::get().stop();
    Engine::get().reset();
  }
}

TEST_F(RelayoutTest, TheExtraWordsPanelKeepsTheSameRowsInView) {
  ZebBaseLayer* screen = showPlainScreen();
  auto* panel = kOverlays[3].open(screen);
  // The first row whose centre lies in the panel's window.
  auto firstShown = [panel] {
    const Rect window = panel->getWorldBoundingBox();
    for (WordComp* row : all<WordComp>(panel)) {
      const Rect box = row->getWorldBoundingBox();
      if (window.containsPoint({box.midX(), box.midY()})) return row->word;
    }
    return std::u32string();
  };
  for (int i = 0; i < 7; ++i) Engine::get().key({.key = engine::Key::down});
  const std::u32string shown = firstShown();
  ASSERT_NE(shown, manyWords(1)[0]);  // scrolled away from the first row
  for (Size frame : kFrames) {
    resize(frame);
    EXPECT_EQ(firstShown(), shown) << frame.width << "x" << frame.height;
  }
}

TEST_F(RelayoutTest, AMessageSlidesOnFromWhereItWasAndLeavesOnTime) {
  ZebBaseLayer* screen = showPlainScreen();
  Node* message = kOverlays[6].open(screen);
  frames(6);
  resize(kFrames[0]);  // halfway down: it goes on down over the new frame
  const float top = Engine::get().getVisibleSize().height;
  EXPECT_GT(message->getPositionY(), top - 3);
  EXPECT_LT(message->getPositionY(), 1.1f * top);
  frames(6);
  EXPECT_NEAR(message->getPositionY(), top - 3, kEps);
  EXPECT_NEAR(message->getPositionX(), 0.5f * Engine::get().getVisibleSize().width, kEps);
  // 2.4 s in all: 144 frames.
  frames(144 - 13 - 1);
  EXPECT_NE(screen->getChildByName(MessagePanel::kName), nullptr);
  frames(2);
  EXPECT_EQ(screen->getChildByName(MessagePanel::kName), nullptr);
}

TEST_F(RelayoutTest, TheVideoPlaysOnOverTheNewFrameAndEndsOnTime) {
  start();
  int ended = 0;
  services::VideoOverlay::get().start("videoInterstitial", 4, [&ended] { ++ended; });
  run(1);
  resize({480, 800});  // the game screen under it is laid out again; the video stays on top
  Node* video = Engine::get().getRunningScene()->getChildByName("adVideo");
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(Engine::get().getRunningScene()->getChildren().back(), video);
  EXPECT_TRUE(within(visible(), video->getWorldBoundingBox()));
  EXPECT_EQ(services::VideoOverlay::get().secondsLeft(), 3);
  const int credit = Player::getInstance()->credit;
  tap(find("hintButton"));  // under the video: the tap reaches nothing
  EXPECT_EQ(Player::getInstance()->credit, credit);
  run(2.9f - 2 * game_testing::kFrame);
  EXPECT_EQ(ended, 0);
  run(0.2f);
  EXPECT_EQ(ended, 1);
}

// The splash's title keeps its random wobble, pressed looks and z-orders on the new layout, and
// the splash moves on when it always would.
TEST_F(RelayoutTest, TheSplashKeepsItsTitleAndItsTime) {
  show(SplashScene::createScene());
  auto* splash = layer<SplashScene>();
  frames(30);
  auto title = [splash] {
    std::vector<std::vector<float>> out;
    const Rect r = splash->layoutRect;
    for (Letter* tile : all<Letter>(splash))
      out.push_back({(tile->getPositionX() - r.minX()) / r.size.width, tile->getPositionY() / r.size.height,
                     tile->getContentSize().width / r.size.width, float(tile->getLocalZOrder()),
                     float(tile->getChildByName<engine::Sprite>("bg")->getSource() == "letter_pressed.png")});
    return out;
  };
  const auto before = title();
  for (Size frame : kFrames) {
    resize(frame);
    const auto after = title();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
      for (size_t k = 0; k < before[i].size(); ++k)
        EXPECT_NEAR(after[i][k], before[i][k], 1e-4f) << i << " " << k;
  }
  // The splash moves on 2.5 s (150 frames) after it was built, frame changes or not.
  frames(150 - 1 - 30 - 3 - 1);
  EXPECT_EQ(find(ChooseLanguagePane::kName), nullptr);
  frames(2);
  EXPECT_NE(find(ChooseLanguagePane::kName), nullptr);
}

}  // namespace
