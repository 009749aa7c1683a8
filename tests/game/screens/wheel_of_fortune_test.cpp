// The wheel of fortune: wedge values, the prize for a stop position and its agreement with the
// drawn wheel, one spin and one claim, the coin counter, and onFinish two seconds after the claim.
#include "screens/WheelOfFortune.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/nodes/label.h"
#include "engine/ui/push_button.h"
#include "tests/game/services/game_services_fixture.h"

namespace {

using engine::ui::PushButton;

// Drives the wheel both by real taps and by calling endSpin() and updateChip() directly, then
// reads the prize, the button and the counter back. One button serves both steps: the first press
// spins, and when the wheel stops its tag becomes 1, its caption becomes "Claim" and the next
// press grants the prize. SetUp seeds the random generator so that runs repeat, and counts
// onFinish calls in finished. Time passes only through frames, so the tests advance past the spin
// and the wait themselves.
class WheelTest : public game_services_testing::GameServicesTest {
 protected:
  void SetUp() override {
    GameServicesTest::SetUp();
    engine::random::seed(20240611);
    wheel = WheelOfFortune::create();
    ASSERT_NE(wheel, nullptr);
    wheel->onFinish = [this] { ++finished; };
    scene()->addChild(wheel, 1000);
    frame();
  }
  PushButton* spinButton() { return wheel->getChildByName<PushButton>("spinButton"); }
  std::string caption() {
    return dynamic_cast<engine::Label*>(spinButton()->getChildByName("titleText"))->getString();
  }
  std::string counterText() {
    return dynamic_cast<engine::Label*>(wheel->getChildByName("creditButton")->getChildByName("creditLabel"))
        ->getString();
  }
  WheelOfFortune* wheel = nullptr;
  int finished = 0;
};

TEST_F(WheelTest, TwelveWedgesOfMultiplesOfThreeFromThirtyToSeventyFive) {
  ASSERT_EQ(wheel->segmentValues.size(), 12u);
  engine::Node* base = wheel->getChildByName("base");
  for (int k = 0; k < 12; ++k) {
    int v = wheel->segmentValues[k];
    EXPECT_EQ(v % 3, 0);
    EXPECT_GE(v, 30);
    EXPECT_LE(v, 75);
    engine::Node* wedge = base->getChildByName("tb_" + std::to_string(k));
    ASSERT_NE(wedge, nullptr);
    EXPECT_FLOAT_EQ(wedge->getRotation(), 30.f * k);
  }
  EXPECT_EQ(caption(), "Spin");
  EXPECT_EQ(wheel->getChildByName("notch")->getOpacity(), 0);
  EXPECT_EQ(counterText(), "125");
}

TEST_F(WheelTest, ThePrizeIsTheWedgeTheStopBringsUnderTheNotch) {
  // Turning the wheel by stop steps brings wedge (12 - stop) % 12 to the notch: stop 1 brings
  // wedge 11, stop 11 brings wedge 1, while 0 and 6 map to themselves. Nothing has been claimed
  // yet, so each endSpin() call may set a new prize.
  const std::pair<int, int> stops[] = {{0, 0}, {1, 11}, {11, 1}, {6, 6}};
  for (const auto& [stop, wedge] : stops) {
    wheel->endSpin(stop);
    EXPECT_EQ(wheel->prize, wheel->segmentValues[wedge]) << "stop " << stop;
  }
  EXPECT_EQ(spinButton()->getTag(), 1);
  EXPECT_TRUE(spinButton()->isEnabled());
  EXPECT_EQ(caption(), "Claim");
}

TEST_F(WheelTest, ASpinStopsWithThePrizeWedgeUnderTheNotch) {
  tap(spinButton());
  tap(spinButton());  // a second quick press: the button is disabled
  engine::Node* base = wheel->getChildByName("base");
  // A single running action shows that the second press did not start another turn.
  EXPECT_EQ(base->getNumberOfRunningActions(), 1u);
  EXPECT_FALSE(spinButton()->isEnabled());
  EXPECT_EQ(spinButton()->getOpacity(), 100);
  EXPECT_EQ(wheel->getChildByName("notch")->getOpacity(), 255);
  advance(7);
  EXPECT_EQ(base->getNumberOfRunningActions(), 0u);
  float turn = base->getRotation();
  // Reduces the whole rotation to a stop of 0 to 11. A turn of 1170 leaves 90 degrees after three
  // full turns, which is stop 3. The last % 12 turns a remainder just under 360, which rounds to
  // 12, back into stop 0.
  int stop = static_cast<int>(std::lround(std::fmod(turn, 360.f) / 30.f)) % 12;
  EXPECT_GE(turn, 3 * 360.f);
  EXPECT_LE(turn, 5 * 360.f + 330.f);
  // The wedge whose drawn angle is now a whole turn points at 12 o'clock.
  int under = -1;
  // Finds the wedge from the drawing alone, independently of the stop. With a turn of 1170, wedge
  // 9 is drawn at 270 + 1170 = 1440 degrees, four whole turns, and (12 - 3) % 12 is 9 as well.
  for (int k = 0; k < 12; ++k)
    if (static_cast<int>(std::lround(30.f * k + turn)) % 360 == 0) under = k;
  ASSERT_NE(under, -1);
  EXPECT_EQ(under, (12 - stop) % 12);
  EXPECT_EQ(wheel->prize, wheel->segmentValues[under]);
  EXPECT_EQ(spinButton()->getTag(), 1);
  EXPECT_EQ(finished, 0) << "onFinish waits for the claim";
}

TEST_F(WheelTest, ClaimingGrantsOnceShowsTheChangeAndFinishesTwoSecondsLater) {
  tap(spinButton());
  advance(7);
  const int prize = wheel->prize;
  tap(spinButton());
  EXPECT_EQ(Player::getInstance()->credit, 125 + prize);
  EXPECT_EQ(counterText(), std::to_string(125 + prize));
  bool chip = false;
  // The chip is found by its text; the plus sign tells it from the counter label, which is a child
  // of the same button.
  for (engine::Node* n : wheel->getChildByName("creditButton")->getChildren())
    if (auto* l = dynamic_cast<engine::Label*>(n); l && l->getString() == engine::format("+%d", prize))
      chip = true;
  EXPECT_TRUE(chip);
  EXPECT_FALSE(spinButton()->isEnabled());

  wheel->endSpin(4);  // a late bounce reaching the end again must not reopen the claim
  EXPECT_FALSE(spinButton()->isEnabled());
  EXPECT_EQ(wheel->prize, prize);
  tap(spinButton());
  EXPECT_EQ(Player::getInstance()->credit, 125 + prize);

  // The two checks stand either side of two seconds: 1.8 is short of it and 2.1 is past it, with
  // room for the few frames the taps run.
  advance(1.8f);
  EXPECT_EQ(finished, 0);
  advance(0.3f);
  EXPECT_EQ(finished, 1);
  advance(3);
  EXPECT_EQ(finished, 1);
}

TEST_F(WheelTest, TheChipShowsTheDifferenceFromTheCounter) {
  auto* label =
      dynamic_cast<engine::Label*>(wheel->getChildByName("creditButton")->getChildByName("creditLabel"));
  // The chip is the new balance minus the number the counter starts with. Text without a leading
  // number counts as 0, so "coins" to 40 gives +40, and "12ab" counts as 12, so a balance of 2
  // gives -10. No change shows a plain 0.
  const struct {
    const char* shown;
    int balance;
    const char* chip;
  } cases[] = {
      {"125", 170, "+45"}, {"125", 100, "-25"}, {"125", 125, "0"}, {"coins", 40, "+40"}, {"12ab", 2, "-10"}};
  for (const auto& c : cases) {
    label->setString(c.shown);
    wheel->updateChip(c.balance);
    // Chips from earlier cases may still be there, so the newest is taken as the last child.
    auto* chip = dynamic_cast<engine::Label*>(wheel->getChildByName("creditButton")->getChildren().back());
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->getString(), c.chip) << c.shown << " -> " << c.balance;
    EXPECT_EQ(label->getString(), std::to_string(c.balance));
  }
}

TEST_F(WheelTest, TheWheelSwallowsEveryTouch) {
  engine::RefPtr<WheelOfFortune> keep(wheel);
  bool reached = false;
  auto* listener = engine::TouchListener::create();
  listener->onTouchBegan = [&](engine::Touch*) { return reached = true; };
  engine::Engine::get().getTouchDispatcher().addListener(listener, scene());
  tapAt({20, 400});
  EXPECT_FALSE(reached);
  EXPECT_EQ(wheel->getParent(), scene());
}

}  // namespace
