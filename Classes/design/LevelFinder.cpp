// The level finder. Words stay byte strings, so a Turkish two-byte letter counts as two bytes in
// every length and inclusion test; the designer filters out what that lets through.
#include "design/LevelFinder.h"

#include <climits>
#include <string_view>
#include <unordered_set>

#include "Utils/FileOperation.h"
#include "Utils/s_utils.h"
#include "Utils/w_utils.h"
#include "engine/base/log.h"
#include "engine/platform/key_value_store.h"

namespace {

bool isBaseSize(const std::string& word) {
  return word.size() >= LevelFinder::kMinBaseBytes && word.size() <= LevelFinder::kMaxBaseBytes;
}

}  // namespace

LevelFinder::LevelFinder() : words_(w_utils::split_lines(FileOperation::readBundledWordList(kWordsAsset))) {}

void LevelFinder::findNext(const Callback& callback) {
  const uint64_t base = findBase(storedPosition());
  if (base >= words_.size()) {
    // Leaving the position alone means a list that grows later is searched from where it stopped.
    callback({}, base);
    return;
  }
  std::vector<std::string> candidates = candidatesOf(words_[base]);
  candidates.push_back(words_[base]);
  callback(std::move(candidates), base);
  storePosition(base + 1);
}

uint64_t LevelFinder::storedPosition() const {
  // A negative value can only come from a hand-edited store; start over rather than skip the list.
  const int stored = engine::KeyValueStore::get().getInt(kIndexKey, 0);
  return stored < 0 ? 0 : static_cast<uint64_t>(stored);
}

uint64_t LevelFinder::findBase(uint64_t from) const {
  if (from >= words_.size()) return from;
  while (from < words_.size() && !isBaseSize(words_[from])) ++from;
  return from;
}

std::vector<std::string> LevelFinder::candidatesOf(const std::string& base) const {
  std::vector<std::string> taken;
  std::unordered_set<std::string_view> seen;
  for (const std::string& word : words_) {
    // The size tests come first: they settle most of the list without a copy of either word.
    if (word.size() < kMinWordBytes || word.size() > base.size()) continue;
    if (word == base || !s_utils::doesBaseIncludeSub(word, base)) continue;
    if (seen.insert(word).second) taken.push_back(word);
  }
  return taken;
}

void LevelFinder::storePosition(uint64_t position) {
  // The store holds 32-bit integers; a position past that would wrap to a negative one.
  if (position > static_cast<uint64_t>(INT_MAX)) {
    engine::log("design: position %llu does not fit the store; kept at its last value",
                static_cast<unsigned long long>(position));
    return;
  }
  engine::KeyValueStore::get().setInt(kIndexKey, static_cast<int>(position));
  engine::log("new index %d", static_cast<int>(position));
}
