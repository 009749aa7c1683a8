// Text helpers of the level tool. Decoding uses utfcpp's strict validation, as the game does.
#include "text.h"

#include <utf8.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/platform/files.h"

namespace levels {

std::optional<std::u32string> decode(std::string_view utf8) {
  // utf8to32 throws on malformed input, so the check comes first and turns bad text into nullopt;
  // empty text is valid and gives an empty word.
  if (!utf8::is_valid(utf8.begin(), utf8.end())) return std::nullopt;
  std::u32string out;
  utf8::utf8to32(utf8.begin(), utf8.end(), std::back_inserter(out));
  return out;
}

std::string encode(std::u32string_view word) {
  std::string out;
  utf8::utf32to8(word.begin(), word.end(), std::back_inserter(out));
  return out;
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Empty lines in the middle are kept, so "a\n\nb\n" gives "a", "" and "b", and empty text gives
  // no lines.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line;
    for (char c : text.substr(start, end - start)) {
      if (c != '\t' && c != '\r') line += c;
    }
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

std::optional<std::string> readFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;  // a folder opens, but reads nothing
  std::string text;
  if (!engine::readWhole(path, text, engine::kAssetFileLimit)) return std::nullopt;
  return text;
}

bool writeFile(const std::string& path, std::string_view content) {
  std::filesystem::path p(path);
  std::error_code ec;
  // The error code is not read: if the folder cannot be made, opening the file fails and the
  // return value reports it.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  // The stream buffers, so a write error may show only once flushed; a stream that never opened
  // also gives false here.
  return static_cast<bool>(out.flush());
}

std::u32string letterKey(std::u32string_view word) {
  std::u32string key(word);
  std::sort(key.begin(), key.end());
  return key;
}

std::set<std::u32string> subKeys(std::u32string_view word, size_t minLen) {
  std::u32string key = letterKey(word);
  std::set<std::u32string> keys;
  // Each mask picks letters by position, 2^n - 1 picks for n letters, so n must stay below 32 for
  // the shift. The key is sorted, so each pick is already a letter key. With "aab" and minLen 2,
  // masks 3, 5, 6 and 7 give "aa", "ab", "ab" and "aab", and the set keeps three.
  for (uint32_t mask = 1; mask < (1u << key.size()); ++mask) {
    std::u32string sub;
    for (size_t i = 0; i < key.size(); ++i) {
      if (mask & (1u << i)) sub += key[i];
    }
    if (sub.size() >= minLen) keys.insert(sub);
  }
  return keys;
}

bool spellableFrom(std::u32string_view sub, std::u32string_view base) {
  std::u32string left(base);
  for (char32_t c : sub) {
    auto it = std::find(left.begin(), left.end(), c);
    if (it == left.end()) return false;
    // Using up one copy per match is what counts multiplicity: "aa" fails against "ab" at its
    // second letter.
    left.erase(it);
  }
  return true;
}

bool isEnglishLetter(char32_t c, bool upper) {
  return upper ? (c >= U'A' && c <= U'Z') : (c >= U'a' && c <= U'z');
}

bool isTurkishUpperLetter(char32_t c) {
  static constexpr std::u32string_view kLetters = U"ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ";
  return kLetters.find(c) != std::u32string_view::npos;
}

std::string printable(std::string_view text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    auto byte = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length; 0 marks a continuation byte, which cannot start a
    // character.
    size_t length = byte < 0x80 ? 1 : byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc0 ? 2 : 0;
    std::optional<std::u32string> point = length ? decode(text.substr(i, length)) : std::nullopt;
    // 0xffffffff lies beyond the last code point, so it can stand for "not decodable".
    char32_t c = point && point->size() == 1 ? (*point)[0] : 0xffffffff;
    if (c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0xffffffff) {
      // A bad sequence gives up one byte only, so c3 followed by "A" prints as \xc3A; a valid
      // control character such as U+0085 has both its bytes escaped.
      size_t bytes = c == 0xffffffff ? 1 : length;
      for (size_t k = 0; k < bytes; ++k) {
        // Backslash, x, two hex digits and the terminating null.
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(text[i + k]));
        out += escaped;
      }
      i += bytes;
      continue;
    }
    out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

}  // namespace levels
