// Push button phases, menu activation and scroll-view bounds, driven by touches, keys and the mouse
// wheel through the engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite_frame.h"
#include "engine/ui/menu.h"
#include "engine/ui/push_button.h"
#include "engine/ui/scroll_view.h"
#include "tests/engine/render/headless_gl.h"

namespace {

using namespace engine;
using ui::TouchEventType;

// Sends touches, keys and wheel turns straight into the engine and checks what the widgets did
// with them. Input acts within the call, so no test here steps a frame between an event and its
// expectation. The button helper adds a button whose listener appends each phase to the shared
// phases list, and the button tests compare that list with the exact sequence they expect. The
// menu test counts activations, and the scroll tests read the offset back after each input.
class Widgets : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_gl::ensureView();
    SpriteFrameCache::get().addSpriteFramesWithFile("test_atlas.plist");
    Engine::get().reset();
    scene = Scene::create();
    Engine::get().runWithScene(scene);
  }
  void TearDown() override { Engine::get().reset(); }
  ui::PushButton* button() {
    auto* b = ui::PushButton::create("red.png", "updown.png", "trim.png");
    // The drawn width of 64 comes from a 16-wide image at scale 4; the button's own coordinates
    // stay in the 16-wide space.
    b->setScale(4);
    b->setPosition(100, 100);  // covers 68..132
    // The listener holds the fixture's this pointer, so the button must not receive touches once
    // the fixture is gone. TearDown resets the engine before that.
    b->addTouchEventListener([this](Object* sender, TouchEventType t) {
      EXPECT_NE(sender, nullptr);
      phases.push_back(t);
    });
    scene->addChild(b);
    return b;
  }
  Scene* scene = nullptr;
  std::vector<TouchEventType> phases;
};

TEST_F(Widgets, ButtonReportsReleaseInsideAsEnded) {
  auto* b = button();
  b->setPressedActionEnabled(true);
  Engine::get().touch(TouchPhase::began, 0, {100, 100});
  EXPECT_TRUE(b->isHighlighted());
  Engine::get().touch(TouchPhase::moved, 0, {110, 100});
  Engine::get().touch(TouchPhase::ended, 0, {110, 100});
  // The whole sequence is compared, so a repeated or extra phase fails as well as a missing one.
  EXPECT_EQ(phases, (std::vector{TouchEventType::began, TouchEventType::moved, TouchEventType::ended}));
  EXPECT_FALSE(b->isHighlighted());
}

TEST_F(Widgets, ButtonReportsReleaseOutsideAndCancelAsCanceled) {
  button();
  Engine::get().touch(TouchPhase::began, 0, {100, 100});
  Engine::get().touch(TouchPhase::ended, 0, {300, 300});
  Engine::get().touch(TouchPhase::began, 1, {100, 100});
  // A cancelled touch reports canceled even though it ends on the button, just as a release
  // outside does.
  Engine::get().touch(TouchPhase::cancelled, 1, {100, 100});
  EXPECT_EQ(phases, (std::vector{TouchEventType::began, TouchEventType::canceled, TouchEventType::began,
                                 TouchEventType::canceled}));
}

TEST_F(Widgets, DisabledOrMissedButtonIgnoresTouches) {
  auto* b = button();
  // Outside 68..132, so the touch never begins on the button and its release reports nothing
  // either.
  Engine::get().touch(TouchPhase::began, 0, {10, 10});
  Engine::get().touch(TouchPhase::ended, 0, {10, 10});
  b->setEnabled(false);
  Engine::get().touch(TouchPhase::began, 0, {100, 100});
  Engine::get().touch(TouchPhase::ended, 0, {100, 100});
  EXPECT_TRUE(phases.empty());
  NodeInfo info;
  b->describe(info);
  EXPECT_EQ(info.enabled, false);
  // The description keeps naming the normal image while the button is disabled, not the third one
  // given to create.
  EXPECT_EQ(info.frame, "red.png");
}

// A phone's page asks every button to answer a finger-sized square: a touch beside a small button
// counts, one beyond the square does not, and a button larger than the square keeps its own edges.
TEST_F(Widgets, ButtonAnswersWithinTheMinimumTouchTarget) {
  struct Case {
    float minimum;  // frame pixels; the test view draws one design unit per pixel
    Vec2 at;
    bool ends;
  };
  // The point (140, 140) shows that the target is a square and not a circle: it lies about 57 from
  // the centre, beyond a radius of 50, yet inside 50..150 on both axes.
  const Case cases[] = {
      {0, {60, 100}, false},   // drawn over 68..132: 60 is beside it
      {100, {60, 100}, true},  // a 100-pixel square around the centre reaches 50..150
      {100, {100, 145}, true}, {100, {45, 100}, false},
      {100, {140, 140}, true}, {40, {60, 100}, false},  // smaller than the button: its own edges count
      {40, {70, 100}, true},
  };
  button();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.minimum) + " at " + std::to_string(c.at.x) + "," + std::to_string(c.at.y));
    // The minimum is a setting for all buttons, so the existing button follows it from case to
    // case. It has to go back to 0 at the end, or later tests would get wider targets.
    ui::setMinimumTouchTarget(c.minimum);
    phases.clear();
    Engine::get().touch(TouchPhase::began, 0, c.at);
    Engine::get().touch(TouchPhase::ended, 0, c.at);
    const std::vector<TouchEventType> tapped{TouchEventType::began, TouchEventType::ended};
    EXPECT_EQ(phases, c.ends ? tapped : std::vector<TouchEventType>{});
  }
  ui::setMinimumTouchTarget(0);
}

TEST_F(Widgets, ButtonTitleCanBeStyledAndMoved) {
  auto* b = button();
  b->setTitleText("Go");
  b->setTitleFontName("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  b->setTitleFontSize(20);
  b->setTitleColor({0, 0, 0});
  EXPECT_EQ(b->getTitleLabel()->getString(), "Go");
  EXPECT_EQ(b->getTitleLabel()->getFontSize(), 20);
  // The centre of the 16 by 16 content, in the button's own space; the scale of 4 does not enter.
  EXPECT_EQ(b->getTitleLabel()->getPosition(), Vec2(8, 8));
  // Gives -0.07 * 16 = -1.12, just below the button's lower edge. The description must still find
  // the title there.
  b->getTitleLabel()->setPositionY(-0.07f * b->getContentSize().height);
  NodeInfo info;
  b->describe(info);
  EXPECT_EQ(info.text, "Go");
}

TEST_F(Widgets, MenuItemActivatesOnReleaseInside) {
  int activated = 0;
  ui::Menu* menu = ui::Menu::create();
  menu->setPosition(50, 50);
  ui::MenuItem* item = ui::MenuItem::create([&](Object*) { ++activated; });
  item->setContentSize({40, 20});
  item->setPosition(20, 10);  // centred: world 50..90 x 50..70
  menu->addChild(item);
  scene->addChild(menu);
  // Of three presses only this one counts: the second is released at x 200, past the item's edge
  // at 90, and the third meets a disabled item.
  Engine::get().touch(TouchPhase::began, 0, {60, 60});
  Engine::get().touch(TouchPhase::ended, 0, {60, 60});
  Engine::get().touch(TouchPhase::began, 0, {60, 60});
  Engine::get().touch(TouchPhase::ended, 0, {200, 60});
  item->setEnabled(false);
  Engine::get().touch(TouchPhase::began, 0, {60, 60});
  Engine::get().touch(TouchPhase::ended, 0, {60, 60});
  EXPECT_EQ(activated, 1);
}

TEST_F(Widgets, ScrollViewDragsWithinItsBounds) {
  ui::ScrollView* view = ui::ScrollView::create();
  view->setPosition(100, 100);
  view->setContentSize({200, 300});
  view->setInnerContainerSize({200, 1000});
  Node* row = Node::create();
  row->setName("row");
  view->addChild(row);
  scene->addChild(view);
  // The offset runs from viewport minus container height, 300 - 1000 = -700, at the top to 0 at
  // the bottom.
  EXPECT_EQ(view->getScrollY(), -700);  // starts at the top
  Engine::get().touch(TouchPhase::began, 0, {150, 200});
  Engine::get().touch(TouchPhase::moved, 0, {150, 300});
  EXPECT_EQ(view->getScrollY(), -600);
  // Unbounded, the drag would reach -700 + (2000 - 200) = 1100; it stops at 0. The opposite drag
  // stops at -700.
  Engine::get().touch(TouchPhase::moved, 0, {150, 2000});
  EXPECT_EQ(view->getScrollY(), 0);
  Engine::get().touch(TouchPhase::moved, 0, {150, -2000});
  EXPECT_EQ(view->getScrollY(), -700);
  Engine::get().touch(TouchPhase::ended, 0, {150, -2000});
  // A child added to the view is placed in the inner container, which is what makes it scroll.
  EXPECT_EQ(row->getParent(), view->getInnerContainer());
  view->setInnerContainerSize({200, 100});  // smaller than the viewport: grows to it
  EXPECT_EQ(view->getInnerContainerSize(), Size(200, 300));
  // With container and viewport both 300 high there is no travel left, so 0 is the only offset.
  EXPECT_EQ(view->getScrollY(), 0);
}

TEST_F(Widgets, ScrollViewFollowsScrollKeysAndTheWheel) {
  ui::ScrollView* view = ui::ScrollView::create();
  view->setContentSize({200, 300});
  view->setInnerContainerSize({200, 1000});
  scene->addChild(view);
  // The steps build on one another, each starting from the offset the last one left. An arrow or a
  // wheel notch moves 30, and a page moves 270, nine tenths of the 300-high view: -670 + 270 =
  // -400. A scroll key at the end of its travel still counts as used; Left and Return do not.
  struct Step {
    const char* key;  // or a wheel turn of `notches`
    float notches, scrollY;
    bool used;
  } steps[] = {
      {"Down", 0, -670, true},     {"Down", 0, -640, true},  {"Up", 0, -670, true},
      {"PageDown", 0, -400, true}, {"End", 0, 0, true},      {"PageDown", 0, 0, true},
      {nullptr, 2, -60, true},     {nullptr, -1, -30, true}, {"Home", 0, -700, true},
      {"PageUp", 0, -700, true},   {"Left", 0, -700, false}, {"Return", 0, -700, false},
  };
  for (const Step& s : steps) {
    KeyEvent e;
    // The comma operator fills the event first and then yields whether the engine used it. A null
    // key selects the wheel turn.
    const bool used = s.key ? (parseKeyChord(s.key, e), Engine::get().key(e))
                            : Engine::get().wheel({.location = {100, 100}, .dy = s.notches});
    EXPECT_EQ(used, s.used) << (s.key ? s.key : "wheel");
    EXPECT_FLOAT_EQ(view->getScrollY(), s.scrollY) << (s.key ? s.key : "wheel");
  }
}

TEST_F(Widgets, ScrollViewHidesButtonsScrolledOutOfView) {
  ui::ScrollView* view = ui::ScrollView::create();
  view->setContentSize({540, 50});
  view->setInnerContainerSize({540, 500});
  scene->addChild(view);
  auto* b = button();
  // The helper put the button in the scene, and a node can have only one parent, so it is detached
  // before it goes into the container.
  b->removeFromParent();
  view->getInnerContainer()->addChild(b);  // at y 100 of the container, which sits at -450
  // The button would be here if the container were not scrolled. Its centre is really at 100 - 450
  // = -350, outside the 50-high view.
  Engine::get().touch(TouchPhase::began, 0, {100, 100});
  EXPECT_TRUE(phases.empty());
}

}  // namespace
