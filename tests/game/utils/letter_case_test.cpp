// Capitals of typed letters in English and Turkish.
#include "Utils/letter_case.h"

#include <gtest/gtest.h>

namespace {

TEST(LetterCase, CapitalsFollowTheLanguage) {
  struct Case {
    char32_t typed, english, turkish;
  };
  const Case cases[] = {
      {U'a', U'A', U'A'},
      {U'z', U'Z', U'Z'},
      {U'Q', U'Q', U'Q'},
      {U'i', U'I', U'\u0130'},
      {U'I', U'I', U'I'},
      {U'\u0131', U'I', U'I'},            // ı
      {U'\u0130', U'\u0130', U'\u0130'},  // İ
      {U'\u015f', U'\u015e', U'\u015e'},  // ş
      {U'\u011f', U'\u011e', U'\u011e'},  // ğ
      {U'\u00e7', U'\u00c7', U'\u00c7'},  // ç
      {U'\u00f6', U'\u00d6', U'\u00d6'},  // ö
      {U'\u00fc', U'\u00dc', U'\u00dc'},  // ü
      {U'\u00dc', U'\u00dc', U'\u00dc'},  // Ü stays
      {U'\u00f7', U'\u00f7', U'\u00f7'},  // ÷ is no letter
      {U'\u013e', U'\u013d', U'\u013d'},  // ľ
      {U'\u017e', U'\u017d', U'\u017d'},  // ž
      {U'1', U'1', U'1'},
      {U' ', U' ', U' '},
      {U'\u03b1', U'\u03b1', U'\u03b1'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(letter_case::upper(c.typed, false), c.english) << static_cast<unsigned>(c.typed);
    EXPECT_EQ(letter_case::upper(c.typed, true), c.turkish) << static_cast<unsigned>(c.typed);
  }
}

}  // namespace
