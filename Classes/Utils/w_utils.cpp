// The word list and the UTF-8 conversions. Membership answers from a hash set built at load time;
// it holds exactly the entries of word_list, so every answer equals a scan of the list.
#include "Utils/w_utils.h"

#include <utf8.h>

#include <iterator>
#include <string_view>
#include <unordered_set>

#include "Utils/FileOperation.h"
#include "Utils/Localization.h"
#include "engine/base/log.h"

namespace w_utils {
namespace {

std::vector<std::u32string> words;
std::unordered_set<std::u32string> index;

// Tab, line feed and carriage return vanish wherever they stand, so CR LF files read cleanly.
std::string stripControls(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (char c : line) {
    if (c != '\t' && c != '\n' && c != '\r') out += c;
  }
  return out;
}

bool isCodePoint(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

}  // namespace

const std::vector<std::u32string>& word_list = words;

void load_words() {
  words.clear();
  index.clear();
  for (const std::string& line :
       split_lines(FileOperation::readBundledFile(Localization::getInstance()->localize("REPO"))))
    words.push_back(convert_to_w(line));
  index.reserve(words.size());
  index.insert(words.begin(), words.end());
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string_view rest = text;
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    lines.push_back(stripControls(rest.substr(0, end)));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  }
  return lines;
}

bool is_valid(std::u32string word) {
  if (Localization::getInstance()->getLanguageCode() == 0) {
    for (char32_t& c : word) {
      if (c >= U'A' && c <= U'Z') c += U'a' - U'A';
    }
  }
  return index.count(word) != 0;
}

std::u32string convert_to_w(const std::string& text) {
  auto bad = utf8::find_invalid(text.begin(), text.end());
  if (bad != text.end()) engine::logOnce("words: malformed UTF-8, decoded up to the first bad byte");
  std::u32string out;
  out.reserve(static_cast<size_t>(bad - text.begin()));
  utf8::unchecked::utf8to32(text.begin(), bad, std::back_inserter(out));
  return out;
}

std::string convert(const std::u32string& word) {
  std::string out;
  out.reserve(word.size());
  for (char32_t c : word) {
    if (!isCodePoint(c)) {
      engine::logOnce("words: malformed UTF-32, encoded up to the first bad code point");
      break;
    }
    utf8::unchecked::append(static_cast<uint32_t>(c), std::back_inserter(out));
  }
  return out;
}

}  // namespace w_utils
