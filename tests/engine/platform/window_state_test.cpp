// The window file: what it keeps, and that a damaged or absurd one is ignored whole rather than
// putting the window somewhere odd.
#include "engine/platform/desktop/window_state.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/platform/files.h"
#include "tests/engine/platform/temp_dir.h"

namespace {

using engine::window::Placement;
namespace window_state = engine::window_state;

// Goes through the text form only, without touching the disk. The second placement has a negative
// x, which is valid where a display lies left of the first, so a reader that refused negatives
// would lose it.
TEST(WindowStateTest, KeepsSizePositionAndMaximisedStateAcrossAFile) {
  const Placement placements[] = {
      {.x = 100, .y = 150, .width = 900, .height = 600, .maximized = false},
      {.x = -1800, .y = 0, .width = 540, .height = 960, .maximized = true},  // on a display left of the first
  };
  for (const Placement& p : placements) {
    std::optional<Placement> back = window_state::parse(window_state::format(p));
    // Checked with ASSERT because the next line dereferences the optional.
    ASSERT_TRUE(back) << window_state::format(p);
    EXPECT_EQ(*back, p);
  }
}

TEST(WindowStateTest, ADamagedOrAbsurdFileIsIgnored) {
  // Nearly every text is a good file with one thing wrong, so each refusal can be put down to that
  // one rule: all fields present, whole numbers for the four measures, a real boolean (1 is not
  // one), sizes above zero and within a limit. 4000000000 doesn't fit a 32-bit int; -99999 does,
  // yet is refused as too far away, while the -1800 of the test above is accepted.
  const char* texts[] = {
      "",
      "{\"x\": 100, \"y\": 150, \"width\": 900, \"height\": 6",  // cut short
      "[100, 150, 900, 600, false]",
      "{\"x\": 100, \"y\": 150, \"width\": 900, \"maximized\": false}",                       // no height
      "{\"x\": \"100\", \"y\": 150, \"width\": 900, \"height\": 600, \"maximized\": false}",  // a string
      "{\"x\": 100.5, \"y\": 150, \"width\": 900, \"height\": 600, \"maximized\": false}",
      "{\"x\": 100, \"y\": 150, \"width\": 900, \"height\": 600, \"maximized\": 1}",
      "{\"x\": 100, \"y\": 150, \"width\": 0, \"height\": 600, \"maximized\": false}",
      "{\"x\": 100, \"y\": 150, \"width\": 900, \"height\": -600, \"maximized\": false}",
      "{\"x\": 100, \"y\": 150, \"width\": 90000, \"height\": 600, \"maximized\": false}",
      "{\"x\": 4000000000, \"y\": 150, \"width\": 900, \"height\": 600, \"maximized\": false}",
      "{\"x\": -99999, \"y\": 150, \"width\": 900, \"height\": 600, \"maximized\": false}",
  };
  for (const char* text : texts) EXPECT_FALSE(window_state::parse(text)) << text;
}

TEST(WindowStateTest, TheFileInTheDataFolderIsReplacedWholeAndADamagedOneReadsAsNone) {
  engine::testing::TempDir dir;
  // The folder is handed over with its trailing '/', which TempDir::path() leaves off.
  const std::string folder = dir.path() + "/";
  EXPECT_FALSE(window_state::load(folder));  // a first start has none
  const Placement p{.x = 40, .y = 60, .width = 700, .height = 800, .maximized = true};
  ASSERT_TRUE(window_state::save(folder, p));
  // Compares an optional with a plain placement, so an empty result fails here too.
  EXPECT_EQ(window_state::load(folder), p);
  // Overwrites the very file that save made, cutting it off in the middle; the placement read a
  // moment ago must not come back.
  dir.write(window_state::kFileName, "{\"x\": 40, \"y\"");
  EXPECT_FALSE(window_state::load(folder));
}

TEST(WindowStateTest, AFrameFromTheCommandLineWinsOverTheRememberedSize) {
  engine::testing::TempDir dir;
  const std::string folder = dir.path() + "/";
  ASSERT_TRUE(
      window_state::save(folder, {.x = 40, .y = 60, .width = 700, .height = 800, .maximized = false}));
  // Both start without a placement; only the second has a frame of its own, and the last argument
  // of restore tells that it was chosen.
  engine::window::Options remembered, chosen{.frame = {600, 900}};
  window_state::restore(remembered, folder, false);
  window_state::restore(chosen, folder, true);
  ASSERT_TRUE(remembered.placement);
  // The remembered size goes into frame as well as into placement, so the two agree.
  EXPECT_EQ(remembered.frame, (engine::Size{700, 800}));
  // The remembered position is dropped along with the size: a chosen frame leaves the placement
  // empty.
  EXPECT_FALSE(chosen.placement);
  EXPECT_EQ(chosen.frame, (engine::Size{600, 900}));
}

}  // namespace
