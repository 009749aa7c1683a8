// Tests of `morvil-levels unscramble`: a file scrambled as the level design tool saves it comes back
// as the exact JSON, and text that was never scrambled is refused.
#include <gtest/gtest.h>

#include <string>

#include "Utils/rwfile.h"
#include "unscramble.h"

namespace {

const std::string kLevel =
    "{\n    \"keywords\": [\n        \"KAT\",\n        \"TAK\"\n    ],\n"
    "    \"whitelist\": []\n}";

TEST(LevelUnscramble, GivesBackTheDesignToolsJson) {
  auto plain = levels::unscrambleLevel(rwfile::encryptDecrypt(kLevel));
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(*plain, kLevel);
}

TEST(LevelUnscramble, KeepsTurkishLettersByteForByte) {
  const std::string level = R"({"keywords": ["ÇİĞ", "İĞÇ"], "whitelist": ["ŞÜÖI"]})";
  EXPECT_EQ(levels::unscrambleLevel(rwfile::encryptDecrypt(level)), level);
}

TEST(LevelUnscramble, RefusesPlainText) {
  EXPECT_FALSE(levels::unscrambleLevel(kLevel).has_value());
  EXPECT_FALSE(levels::unscrambleLevel("").has_value());
}

}  // namespace
