// The scripted finger: each phase is followed by one frame, and a move is cut into steps no longer
// than Finger::kStep that end exactly on the target.
#include "engine/harness/finger.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/input/touch.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

class FingerTest : public ::testing::Test {
 protected:
  // The listener notes each phase with its place and the number of frames run so far. Returning
  // true from onTouchBegan claims the touch, so that its later phases come here as well.
  void SetUp() override {
    Scene* scene = Scene::create();
    Engine::get().runWithScene(scene);
    TouchListener* l = TouchListener::create();
    l->onTouchBegan = [this](Touch* t) {
      seen.push_back({TouchPhase::began, t->getLocation(), frames});
      return true;
    };
    l->onTouchMoved = [this](Touch* t) { seen.push_back({TouchPhase::moved, t->getLocation(), frames}); };
    l->onTouchEnded = [this](Touch* t) { seen.push_back({TouchPhase::ended, t->getLocation(), frames}); };
    l->onTouchCancelled = [this](Touch* t) {
      seen.push_back({TouchPhase::cancelled, t->getLocation(), frames});
    };
    Engine::get().getTouchDispatcher().addListener(l, scene);
  }
  void TearDown() override { Engine::get().reset(); }

  struct Seen {
    TouchPhase phase;
    Vec2 at;
    int framesBefore;
  };
  // The finger runs its frames through this callback, which only counts them and does not step the
  // engine. The counter is declared below and set after the finger is built, so the callback must
  // not be used before the fixture is complete.
  harness::Finger finger{[this] { ++frames; }};
  std::vector<Seen> seen;
  int frames = 0;
};

TEST_F(FingerTest, AMoveGoesInShortStepsThatEndOnTheTarget) {
  finger.down({0, 0});
  finger.moveTo({25, 0});
  finger.up();
  ASSERT_EQ(seen.size(), 5u);  // began, three moves of at most 10, ended
  EXPECT_EQ(seen.front().phase, TouchPhase::began);
  EXPECT_EQ(seen.back().phase, TouchPhase::ended);
  Vec2 last = seen.front().at;
  // Walks over the moves only, leaving out the first and last entries, and measures each from the
  // one before. The small allowance is for rounding in the distance.
  for (size_t i = 1; i + 1 < seen.size(); ++i) {
    EXPECT_EQ(seen[i].phase, TouchPhase::moved);
    EXPECT_LE(last.distance(seen[i].at), harness::Finger::kStep + 1e-4f);
    last = seen[i].at;
  }
  EXPECT_EQ(seen.back().at, (Vec2{25, 0}));
  EXPECT_EQ(finger.getPosition(), (Vec2{25, 0}));
  // Entry i has seen i frames: each phase is delivered first and followed by its frame. Began sees
  // 0, ended sees 4, and the frame after it makes 5.
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i].framesBefore, static_cast<int>(i)) << i;
  EXPECT_EQ(frames, 5);
}

// The tap gives began and ended, the second touch began, moved and cancelled: five entries and
// five frames. The cancel takes the place of the ended phase and does not come on top of it.
TEST_F(FingerTest, ATapAndACancelEachTakeAFramePerPhase) {
  finger.tap({40, 50});
  finger.down({5, 5});
  finger.moveTo({5, 5});  // standing still still reports one move
  finger.cancel();
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[1].phase, TouchPhase::ended);
  EXPECT_EQ(seen[1].at, (Vec2{40, 50}));
  EXPECT_EQ(seen[3].phase, TouchPhase::moved);
  EXPECT_EQ(seen[4].phase, TouchPhase::cancelled);
  EXPECT_EQ(frames, 5);
}

}  // namespace
