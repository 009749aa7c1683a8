// Owned callbacks: an owner takes back only what it installed, so a screen that goes away after a
// newer one took over does not silence the newer screen.
#include "Utils/callback_utils.h"

#include <gtest/gtest.h>

namespace {

TEST(CallbackUtils, AnOwnerClearsOnlyItsOwnCallback) {
  int older = 0, newer = 0;
  std::function<void(int)> slot;
  callback_utils::install(slot, &older, [&](int v) { older += v; });
  slot(1);
  callback_utils::install(slot, &newer, [&](int v) { newer += v; });
  callback_utils::clearIfOwned(slot, &older);  // the older screen goes away last
  ASSERT_TRUE(slot);
  slot(2);
  EXPECT_EQ(older, 1);
  EXPECT_EQ(newer, 2);
  callback_utils::clearIfOwned(slot, &newer);
  EXPECT_FALSE(slot);
}

TEST(CallbackUtils, ACallbackSetWithoutAnOwnerIsNobodysToClear) {
  bool ran = false;
  std::function<void()> slot = [&] { ran = true; };
  int screen = 0;
  callback_utils::clearIfOwned(slot, &screen);
  ASSERT_TRUE(slot);
  slot();
  EXPECT_TRUE(ran);
}

}  // namespace
