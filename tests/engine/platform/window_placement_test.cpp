// Where a new window goes: a remembered placement fitted to the displays of today (a display
// unplugged, a smaller screen), and a window kept off the corners of the game's other windows.
#include "engine/platform/window_placement.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using engine::window::Area;
using engine::window::Placement;

const Area kLaptop{0, 0, 1366, 728};     // usable area under a panel
// Its left edge is the laptop's width, so the two areas touch without overlapping, and a window at
// x = 1500 starts on this one alone.
const Area kRight{1366, 0, 1920, 1040};  // a second display to its right

TEST(WindowPlacementTest, ARememberedPlacementIsFittedToTheDisplaysThereAreNow) {
  struct Case {
    const char* what;
    Placement wanted;
    std::vector<Area> displays;
    Placement expected;
  };
  // The centred results come from half the space left over: (1366 - 900) / 2 = 233 and (728 - 600)
  // / 2 = 64, or 413 and 14 for a 540 x 700 window. The two cases at the right edge differ in how
  // much stays in reach: from x = 1200 there are 166 pixels and the place is kept, from x = 1340
  // only 26 and it is not.
  const Case cases[] = {
      {"on screen: kept", {100, 50, 540, 700, true}, {kLaptop}, {100, 50, 540, 700, true}},
      {"taller than the screen: shrunk", {100, 0, 540, 960, false}, {kLaptop}, {100, 0, 540, 728, false}},
      {"below the minimum: grown", {100, 50, 120, 200, false}, {kLaptop}, {100, 50, 270, 480, false}},
      {"on the second display: kept",
       {1500, 100, 900, 600, false},
       {kLaptop, kRight},
       {1500, 100, 900, 600, false}},
      {"its display unplugged: centred on the first",
       {1500, 100, 900, 600, false},
       {kLaptop},
       {233, 64, 900, 600, false}},
      {"title bar above the top: centred",
       {100, -300, 540, 700, false},
       {kLaptop},
       {413, 14, 540, 700, false}},
      {"hanging over the right edge, title in reach: kept",
       {1200, 50, 540, 700, false},
       {kLaptop},
       {1200, 50, 540, 700, false}},
      {"only a sliver of the title in reach: centred",
       {1340, 50, 540, 700, false},
       {kLaptop},
       {413, 14, 540, 700, false}},
      {"no display known: as it was", {5000, 5000, 540, 960, false}, {}, {5000, 5000, 540, 960, false}},
  };
  for (const Case& c : cases) {
    // 270 and 480 are the smallest width and height allowed, which is why the 120 x 200 window
    // grows to exactly that size while its corner stays put.
    EXPECT_EQ(engine::window::fitToDisplays(c.wanted, c.displays, 270, 480), c.expected) << c.what;
  }
}

TEST(WindowPlacementTest, ANewWindowStepsOffTheCornersOfTheOthers) {
  struct Case {
    const char* what;
    std::pair<int, int> corner;
    std::vector<std::pair<int, int>> others;
    std::pair<int, int> expected;
  };
  // A step is 32 pixels right and 32 down, repeated while the new corner is still taken: three
  // windows in a cascade take 413 to 413 + 3 * 32 = 509 and 0 to 96. In the last case the step
  // leads to x = 832, and 832 + 540 = 1372 passes the right edge at 1366, so the window goes to
  // the screen's own corner, 0, 0.
  const Case cases[] = {
      {"no other window", {413, 0}, {}, {413, 0}},
      {"another one elsewhere", {413, 0}, {{100, 100}}, {413, 0}},
      {"one on the same corner", {413, 0}, {{413, 0}}, {445, 32}},
      {"one a few pixels off counts as the same", {413, 0}, {{415, 3}}, {445, 32}},
      {"a cascade of them", {413, 0}, {{413, 0}, {445, 32}, {477, 64}}, {509, 96}},
      {"a step past the screen starts at its corner", {800, 20}, {{800, 20}}, {0, 0}},
  };
  for (const Case& c : cases) {
    // The window's size matters as well as its corner: the whole 540 x 600 window has to fit after
    // a step.
    EXPECT_EQ(engine::window::offOthers(c.corner, c.others, kLaptop, 540, 600), c.expected) << c.what;
  }
}

}  // namespace
