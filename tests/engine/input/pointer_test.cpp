// Pointer events to touches: which mouse and finger events touch, and with which id.
#include "engine/input/pointer.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace engine;
using Kind = PointerEvent::Kind;

namespace {

// Feeds single mouse and finger events to a tracker and checks the touch that comes back, if there
// is one. The mouse needs state kept between calls: motion and release give a touch only after a
// left press, so the order of events on one tracker matters. Mouse touches have id 0, and finger
// ids are moved up by one to stay clear of it.
PointerEvent button(Kind kind, bool left = true, bool fromTouch = false) {
  return {.kind = kind, .leftButton = left, .fromTouch = fromTouch, .position = {10, 20}};
}

PointerEvent finger(Kind kind, int64_t id) { return {.kind = kind, .finger = id, .position = {5, 6}}; }

}  // namespace

TEST(PointerTracker, MouseTouchesOnlyWithTheLeftButtonDown) {
  PointerTracker tracker;
  EXPECT_FALSE(tracker.touchFor(button(Kind::buttonMotion)));       // hovering is no touch
  EXPECT_FALSE(tracker.touchFor(button(Kind::buttonDown, false)));  // right button
  EXPECT_FALSE(tracker.touchFor(button(Kind::buttonUp)));           // up without down
  auto down = tracker.touchFor(button(Kind::buttonDown));
  // Stops the test here if there is no touch, since the lines below read through the optional.
  ASSERT_TRUE(down);
  EXPECT_EQ(down->phase, TouchPhase::began);
  EXPECT_EQ(down->id, 0);
  EXPECT_EQ(down->position, (Vec2{10, 20}));
  EXPECT_EQ(tracker.touchFor(button(Kind::buttonMotion))->phase, TouchPhase::moved);
  EXPECT_EQ(tracker.touchFor(button(Kind::buttonUp))->phase, TouchPhase::ended);
  // The release cleared the pressed state, so the same motion that gave a moved touch above is
  // hovering again.
  EXPECT_FALSE(tracker.touchFor(button(Kind::buttonMotion)));
}

TEST(PointerTracker, MouseEventsMadeFromFingersAreLeftToTheFingers) {
  PointerTracker tracker;
  // Even a left press is ignored when it was made from a finger. Otherwise one finger would
  // produce two touches, one as the mouse and one as itself.
  EXPECT_FALSE(tracker.touchFor(button(Kind::buttonDown, true, true)));
  EXPECT_FALSE(tracker.touchFor(button(Kind::buttonMotion, true, true)));
  auto touch = tracker.touchFor(finger(Kind::fingerDown, 7));
  ASSERT_TRUE(touch);
  // Finger 7 becomes touch 8.
  EXPECT_EQ(touch->id, 8);
}

TEST(PointerTracker, FingersKeepTheirOwnIdsPastTheMouse) {
  PointerTracker tracker;
  std::vector<PointerTouch> touches;
  // The last event lifts a finger that never went down on this tracker and still yields a touch,
  // so unlike the mouse, fingers need no earlier press.
  for (PointerEvent e :
       {finger(Kind::fingerDown, 0), finger(Kind::fingerMotion, 0), finger(Kind::fingerUp, 0x10002)})
    touches.push_back(*tracker.touchFor(e));
  EXPECT_EQ(touches[0].phase, TouchPhase::began);
  EXPECT_EQ(touches[1].phase, TouchPhase::moved);
  EXPECT_EQ(touches[2].phase, TouchPhase::ended);
  EXPECT_EQ(touches[0].id, 1);
  // 0x10002 loses its high bit and leaves 2, and the shift by one makes it 3.
  EXPECT_EQ(touches[2].id, 3);  // 64-bit ids are told apart by their low bits
}
