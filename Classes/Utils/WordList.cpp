// Parsing and lookup of the compact word list. The letters are counted before they are decoded,
// so the buffer is allocated once at about its final size.
#include "Utils/WordList.h"

#include <utf8.h>

#include <algorithm>
#include <functional>

namespace {

bool isControl(char c) { return c == '\t' || c == '\n' || c == '\r'; }

size_t hashOf(std::u32string_view word) { return std::hash<std::u32string_view>{}(word); }

// Upper bound of the code points of text: bytes that start a character, controls left out.
size_t countLetters(std::string_view text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    auto b = static_cast<unsigned char>(c);
    return (b & 0xC0) != 0x80 && !isControl(c);
  }));
}

}  // namespace

void forEachListLine(std::string_view text, const std::function<void(const std::string&)>& fn) {
  std::string line;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Tab, line feed and carriage return vanish wherever they stand, so CR LF files read cleanly.
    line.clear();
    for (char c : raw)
      if (!isControl(c)) line += c;
    fn(line);
  }
}

WordList WordList::parse(std::string_view text, bool& malformed) {
  WordList list;
  malformed = false;
  list.letters_.reserve(countLetters(text));
  list.starts_.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 2);
  list.starts_.push_back(0);
  forEachListLine(text, [&](const std::string& line) {
    auto bad = utf8::find_invalid(line.begin(), line.end());
    malformed = malformed || bad != line.end();
    utf8::unchecked::utf8to32(line.begin(), bad, std::back_inserter(list.letters_));
    list.starts_.push_back(static_cast<uint32_t>(list.letters_.size()));
  });
  list.buildIndex();
  return list;
}

void WordList::buildIndex() {
  size_t capacity = 16;
  while (capacity < size() * 2) capacity *= 2;  // at most half full: probes stay short
  slots_.assign(capacity, 0);
  for (size_t i = 0; i < size(); ++i) {
    size_t slot = hashOf((*this)[i]) & (capacity - 1);
    while (slots_[slot] != 0) slot = (slot + 1) & (capacity - 1);
    slots_[slot] = static_cast<uint32_t>(i + 1);
  }
}

bool WordList::contains(std::u32string_view word) const {
  if (slots_.empty()) return false;
  size_t mask = slots_.size() - 1;
  for (size_t slot = hashOf(word) & mask; slots_[slot] != 0; slot = (slot + 1) & mask)
    if ((*this)[slots_[slot] - 1] == word) return true;
  return false;
}

size_t WordList::memoryBytes() const {
  return letters_.capacity() * sizeof(char32_t) + starts_.capacity() * sizeof(uint32_t) +
         slots_.capacity() * sizeof(uint32_t);
}

bool operator==(const WordList& list, const std::vector<std::u32string>& entries) {
  return std::equal(list.begin(), list.end(), entries.begin(), entries.end(),
                    [](std::u32string_view a, const std::u32string& b) { return a == b; });
}
