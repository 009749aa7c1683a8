// The word list and the UTF-8 conversions. Membership answers from the list's own index, which
// holds exactly its entries, so every answer equals a scan of the list.
#include "Utils/w_utils.h"

#include <utf8.h>

#include <iterator>
#include <memory>
#include <string_view>
#include <thread>
#include <utility>

#include "Utils/FileOperation.h"
#include "Utils/Localization.h"
#include "engine/base/log.h"
#include "engine/platform/platform.h"

namespace w_utils {
namespace {

constexpr const char* kMalformedUtf8 = "words: malformed UTF-8, decoded up to the first bad byte";

WordList words;

// A list being built off the main thread. Threads cannot log safely, so the worker only notes a
// malformed entry and the main thread logs it when it takes the list over.
struct Build {
  std::string text;
  WordList list;
  bool malformed = false;
  std::thread worker;
  ~Build() {
    if (worker.joinable()) worker.join();
  }
};
std::unique_ptr<Build> pending;

void takeOver() {
  if (!pending) return;
  if (pending->worker.joinable()) pending->worker.join();
  std::swap(words, pending->list);  // the old list's buffers go with pending
  bool malformed = pending->malformed;
  pending.reset();
  if (malformed) engine::logOnce(kMalformedUtf8);
}

bool isCodePoint(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

}  // namespace

const WordList& word_list() {
  takeOver();
  return words;
}

void load_words() {
  takeOver();  // a list still being built is replaced as a whole
  auto build = std::make_unique<Build>();
  build->text = FileOperation::readBundledWordList(Localization::getInstance()->localize("REPO"));
  Build* b = build.get();
  auto parse = [b] { b->list = WordList::parse(b->text, b->malformed); };
  if (engine::platform::hasThreads())
    b->worker = std::thread(parse);
  else
    parse();
  pending = std::move(build);
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  forEachListLine(text, [&](const std::string& line) { lines.push_back(line); });
  return lines;
}

bool is_valid(std::u32string word) { return word_list().contains(list_case(std::move(word))); }

std::u32string list_case(std::u32string word) {
  if (Localization::getInstance()->getLanguageCode() == 0) {
    for (char32_t& c : word) {
      if (c >= U'A' && c <= U'Z') c += U'a' - U'A';
    }
  }
  return word;
}

std::u32string convert_to_w(const std::string& text) {
  auto bad = utf8::find_invalid(text.begin(), text.end());
  if (bad != text.end()) engine::logOnce(kMalformedUtf8);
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
