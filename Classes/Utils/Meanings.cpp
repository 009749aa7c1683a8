// The meanings table keeps the file's text once and an index of its lines sorted by word, so a
// lookup is a binary search and the fields of a line are cut out only when it is shown.
#include "Utils/Meanings.h"

#include <utf8.h>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "Utils/FileOperation.h"
#include "Utils/Localization.h"
#include "Utils/w_utils.h"
#include "engine/base/log.h"

namespace {

// wellFormed allows at most 2 + 2 = 4 fields, so a line with a third sense is skipped whole, not
// cut to two.
constexpr size_t kMaxSenses = 2;

// Text keys of the part-of-speech names, by the code the files use.
constexpr std::array<std::pair<const char*, const char*>, 9> kPartsOfSpeech = {{
    {"n", "POS_NOUN"},
    {"v", "POS_VERB"},
    {"a", "POS_ADJECTIVE"},
    {"b", "POS_ADVERB"},
    {"r", "POS_PRONOUN"},
    {"c", "POS_CONJUNCTION"},
    {"p", "POS_PREPOSITION"},
    {"d", "POS_DETERMINER"},
    {"i", "POS_INTERJECTION"},
}};

// The fields are views into the caller's text, valid only while it lives. There is one more field
// than tabs, so even an empty line gives one empty field.
std::vector<std::string_view> splitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  while (true) {
    size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

bool isCode(std::string_view pos) {
  return std::any_of(kPartsOfSpeech.begin(), kPartsOfSpeech.end(),
                     [&](const auto& p) { return pos == p.first; });
}

// A line is "WORD POS SENSE [SENSE]" or "WORD @LEMMA POS", tab-separated, valid UTF-8, no field empty.
bool wellFormed(std::string_view line) {
  if (!utf8::is_valid(line.begin(), line.end())) return false;
  auto fields = splitTabs(line);
  // Empty fields are ruled out before front() below and in find, which must not be called on an
  // empty view.
  if (fields.size() < 3 || std::any_of(fields.begin(), fields.end(), [](auto f) { return f.empty(); })) {
    return false;
  }
  if (fields[1].front() == '@') return fields.size() == 3 && fields[1].size() > 1 && isCode(fields[2]);
  return isCode(fields[1]) && fields.size() <= 2 + kMaxSenses;
}

// The table of the language read last, and that language.
struct Current {
  int32_t language = -1;
  std::unique_ptr<Meanings> table;
};
// lookup replaces this without a lock, so its calls must not overlap.
Current current;

}  // namespace

Meanings Meanings::parse(std::string text) {
  Meanings m;
  m.text_ = std::move(text);
  std::string_view all = m.text_;
  for (size_t start = 0; start < all.size();) {
    size_t end = all.find('\n', start);
    if (end == std::string_view::npos) end = all.size();
    std::string_view line = all.substr(start, end - start);
    // Files with CRLF line ends work too; a line holding only the carriage return becomes empty
    // and is not counted as malformed.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (wellFormed(line)) {
      // Offsets, unlike views, stay valid when the table and its text are moved. For "dog", tab,
      // "n", tab, "an animal" at the start of the text they are 0, 15 and 3. At 32 bits they need
      // a text below 4 GiB.
      m.lines_.push_back({static_cast<uint32_t>(start), static_cast<uint32_t>(line.size()),
                          static_cast<uint32_t>(line.find('\t'))});
    } else if (!line.empty()) {
      ++m.malformed_;
    }
    start = end + 1;
  }
  // find searches with the same byte order. Stability matters because the first line of a word
  // decides what find returns.
  std::stable_sort(m.lines_.begin(), m.lines_.end(),
                   [&](const Line& a, const Line& b) { return m.wordOf(a) < m.wordOf(b); });
  return m;
}

Meanings Meanings::load(const std::string& name, size_t limit) {
  Meanings m = parse(FileOperation::readBundledFile(name, limit));
  if (m.size() == 0) engine::log("meanings: no entries read from %s", name.c_str());
  if (m.malformedLines() > 0) {
    engine::log("meanings: %zu malformed lines of %s skipped", m.malformedLines(), name.c_str());
  }
  return m;
}

std::string_view Meanings::wordOf(const Line& line) const {
  return std::string_view(text_).substr(line.start, line.wordLength);
}

std::vector<std::string_view> Meanings::fieldsOf(const Line& line) const {
  return splitTabs(std::string_view(text_).substr(line.start, line.length));
}

// Copies the fields, so the result outlives the table. The line must not be a pointer, whose
// second field is no part of speech.
std::optional<Meaning> Meanings::entryOf(const Line& line) const {
  auto fields = fieldsOf(line);
  Meaning m{std::string(fields[0]), std::string(fields[1]), {}};
  for (size_t i = 2; i < fields.size(); ++i) m.senses.emplace_back(fields[i]);
  return m;
}

// Only the first line of word counts. If "ran" points to "@run" as "v", and "run" has an "n" line
// and then a "v" line, the "n" line becomes the fallback and the "v" line is returned.
std::optional<Meaning> Meanings::find(std::string_view word) const {
  auto byWord = [&](const Line& line, std::string_view w) { return wordOf(line) < w; };
  auto first = std::lower_bound(lines_.begin(), lines_.end(), word, byWord);
  if (first == lines_.end() || wordOf(*first) != word) return std::nullopt;
  auto fields = fieldsOf(*first);
  if (fields[1].front() != '@') return entryOf(*first);
  // A pointer names its lemma's entry; a lemma's pointer is never followed, so no chain can loop.
  std::string_view lemma = fields[1].substr(1);
  std::string_view pos = fields[2];
  const Line* fallback = nullptr;
  for (auto it = std::lower_bound(lines_.begin(), lines_.end(), lemma, byWord);
       it != lines_.end() && wordOf(*it) == lemma; ++it) {
    auto lemmaFields = fieldsOf(*it);
    if (lemmaFields[1].front() == '@') continue;
    if (lemmaFields[1] == pos) return entryOf(*it);
    if (!fallback) fallback = &*it;
  }
  // Nothing is found when the lemma has no lines or only pointer lines.
  return fallback ? entryOf(*fallback) : std::nullopt;
}

std::optional<Meaning> Meanings::lookup(const std::u32string& word) {
  Localization* loc = Localization::getInstance();
  int32_t language = loc->getLanguageCode();
  // An empty table is kept as well, so a file that gave no entries is not read again on every
  // lookup.
  if (!current.table || current.language != language) {
    current.table = std::make_unique<Meanings>(load(loc->localize("MEANINGS")));
    current.language = language;
  }
  // find compares bytes, so the word must have the file's case and encoding first.
  return current.table->find(w_utils::convert(w_utils::list_case(word)));
}

std::string Meanings::partOfSpeechName(const std::string& code) {
  for (const auto& [pos, key] : kPartsOfSpeech) {
    if (code == pos) return Localization::getInstance()->localize(key);
  }
  return {};
}

void Meanings::resetForTests() { current = {}; }
