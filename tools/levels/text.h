// Letters and words for the level tool: UTF-8 decoding, word-list lines, case and letter multisets.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace levels {

// The code points of valid UTF-8 text, or nothing when the text is not valid UTF-8.
std::optional<std::u32string> decode(std::string_view utf8);

// text as it may go to a terminal: control characters (C0, DEL, C1) and bytes that are not valid
// UTF-8 written as \xNN, so a word list cannot send escape sequences; other text as it is.
std::string printable(std::string_view text);

// UTF-8 encoding of code points (they are valid: they came from decode).
std::string encode(std::u32string_view word);

// The lines of a word list as the game reads them: split at line feeds, tabs and
// carriage returns removed, the empty text after a final line feed dropped.
std::vector<std::string> splitLines(std::string_view text);

// The whole file, or nothing when it is not a regular file or cannot be read.
std::optional<std::string> readFile(const std::string& path);

// Writes content to path, creating parent folders; false when that fails.
bool writeFile(const std::string& path, std::string_view content);

// The letters sorted by code point: two words are anagrams exactly when their keys are equal.
std::u32string letterKey(std::u32string_view word);

// Every distinct sub-multiset of the word's letters with at least minLen letters, as letter keys.
std::set<std::u32string> subKeys(std::u32string_view word, size_t minLen);

// True when every letter of sub, counted with multiplicity, is among the letters of base.
bool spellableFrom(std::u32string_view sub, std::u32string_view base);

// True when the code point is a letter of the English alphabet in the given case.
bool isEnglishLetter(char32_t c, bool upper);

// True when the code point is an upper-case letter of the Turkish alphabet (29 letters).
bool isTurkishUpperLetter(char32_t c);

}  // namespace levels
