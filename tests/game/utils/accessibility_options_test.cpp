// The accessibility options file: what it reads from good, partial, broken and missing files, and
// that what it writes reads back.
#include "Utils/AccessibilityOptions.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/files.h"
#include "tests/engine/platform/temp_dir.h"

namespace {

// Checks how the accessibility switches are read from text, survive a save and a load, and combine
// with the platform's own wish for reduced motion. This struct holds the three stored switches, so
// that a table row can state the expected result in one piece.
struct Options {
  bool speak, motion, tap;
};

// Parses into a fresh object, so the result shows only what the text itself switched on.
Options read(const std::string& text) {
  AccessibilityOptions o;
  o.fromText(text);
  return {o.speak, o.reducedMotion, o.tapToSpell};
}

TEST(AccessibilityOptions, ReadsTheFilesText) {
  struct Case {
    const char* text;
    bool parses;
    Options options;
  };
  // A member of the wrong type, such as 1 or "yes", counts as off but does not make the parse
  // fail. Only text that is not a complete JSON object returns false.
  const Case cases[] = {
      {R"({"speak": true, "reducedMotion": false, "tapToSpell": true})", true, {true, false, true}},
      {R"({"reducedMotion": true})", true, {false, true, false}},  // missing members are off
      {R"({"speak": 1, "reducedMotion": "yes", "tapToSpell": null})", true, {false, false, false}},
      {R"({"speak": true, "volume": 3})", true, {true, false, false}},  // unknown members ignored
      {"[true, true, true]", false, {false, false, false}},
      {R"({"speak": true)", false, {false, false, false}},
      {"", false, {false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    AccessibilityOptions o;
    o.speak = o.reducedMotion = o.tapToSpell = true;
    EXPECT_EQ(o.fromText(c.text), c.parses);
    const Options r = read(c.text);
    EXPECT_EQ(r.speak, c.options.speak);
    EXPECT_EQ(r.motion, c.options.motion);
    EXPECT_EQ(r.tap, c.options.tap);
  }
}

TEST(AccessibilityOptions, WhatIsSavedLoadsAgain) {
  engine::testing::TempDir dir;
  // Points the writable directory at a temporary one before save(), so the file is written there.
  ASSERT_TRUE(engine::Files::get().setWritablePath(dir.path()));
  AccessibilityOptions& o = AccessibilityOptions::get();
  o.speak = false;
  o.reducedMotion = true;
  o.tapToSpell = true;
  ASSERT_TRUE(o.save());
  // Flipped in memory only, so the true values checked below can come only from the file.
  o.reducedMotion = o.tapToSpell = false;
  o.load();
  EXPECT_FALSE(o.speak);
  EXPECT_TRUE(o.reducedMotion);
  EXPECT_TRUE(o.tapToSpell);

  // A broken file and a missing one both leave every option off.
  std::ofstream(dir / AccessibilityOptions::kFileName) << "{not json";
  // Two options are still on from the load before, so this load has to switch them off itself.
  o.load();
  EXPECT_FALSE(o.reducedMotion || o.tapToSpell || o.speak);
  std::remove((dir / AccessibilityOptions::kFileName).c_str());
  // Switched on again so that loading without a file has something to clear.
  o.tapToSpell = true;
  o.load();
  EXPECT_FALSE(o.tapToSpell);
}

TEST(AccessibilityOptions, ThePlatformCanAskForReducedMotion) {
  AccessibilityOptions o;
  EXPECT_FALSE(o.reducesMotion());
  o.systemReducedMotion = true;
  EXPECT_TRUE(o.reducesMotion());
  // Each source is tried alone: the platform's flag is cleared before the player's own option is
  // set.
  o.systemReducedMotion = false;
  o.reducedMotion = true;
  EXPECT_TRUE(o.reducesMotion());
}

}  // namespace
