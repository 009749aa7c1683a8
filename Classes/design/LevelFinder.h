// The level finder of the level design screen: walks the Turkish word list for base words of 3 to
// 6 bytes and proposes every list word spelled from a base word's bytes as a candidate level.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class LevelFinder {
 public:
  // Receives the candidate words (base word last; empty at the end of the list) and the base
  // word's position in the list.
  using Callback = std::function<void(std::vector<std::string> words, uint64_t index)>;

  // Store key of the position where the next search starts.
  static constexpr const char* kIndexKey = "currentIndex";
  // The word list searched, whatever the current language.
  static constexpr const char* kWordsAsset = "words_tr.txt";
  // Shortest and longest base word, in bytes.
  static constexpr size_t kMinBaseBytes = 3, kMaxBaseBytes = 6;
  // Shortest candidate, in bytes.
  static constexpr size_t kMinWordBytes = 2;

  // Loads the word list; a missing asset leaves it empty.
  LevelFinder();

  // Hands the next candidate level to callback (once, before returning) and moves the stored
  // position to just behind its base word.
  void findNext(const Callback& callback);
  // The word list as byte strings, in file order.
  const std::vector<std::string>& words() const { return words_; }

 private:
  uint64_t storedPosition() const;
  uint64_t findBase(uint64_t from) const;
  std::vector<std::string> candidatesOf(const std::string& base) const;
  static void storePosition(uint64_t position);

  std::vector<std::string> words_;
};
