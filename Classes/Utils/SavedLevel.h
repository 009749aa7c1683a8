// The saved state of the level in play, as the game screen keeps it in the key-value store: the
// level file, how much of each grid row is shown, and the target and extra words found.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Utils/LevelObject.h"

struct SavedLevel {
  std::string path;                   // asset path of the level file
  std::vector<std::string> writtens;  // per grid row, the shown prefix of its word, UTF-8
  std::vector<std::string> whites;    // extra words found, in order, no repeats
  std::vector<std::string> users;     // target words traced, in order, no repeats

  // Stored values shorter than this mean that no level is in progress ("{}" is).
  static constexpr size_t kMinLength = 11;

  // The state of a stored value; nullopt (the reason logged) when it is too short, does not parse,
  // is not an object or has no string "path". Elements that are not strings are skipped, and
  // repeated words dropped.
  static std::optional<SavedLevel> parse(std::string_view text);
  // The stored text: the four-space pretty JSON of path, writtens, whites and users, in that order.
  std::string toJson() const;
  // Stores the text under key as one store commit, with what must not be kept without it: the
  // language's level counter when counter > 0 (a fresh level's first save), and the balance change
  // delta when it is not 0 (through Player::changeCredit, so the balance note is in the same commit
  // and "player.json" is written after it). A busy store takes it on a later frame, never waited for.
  void save(const std::string& key, int32_t counter = 0, int32_t delta = 0) const;
  // Keeps only what level and the word list allow: users among its target words, whites that are
  // words (isWord) spelled from the wheel's letters and not target words, and no more rows than the grid has,
  // each the prefix of its row's word as long as the entry (at most the whole word). A forged state can then
  // cost no more than a real one.
  void fitTo(const LevelObject& level, const std::function<bool(const std::u32string&)>& isWord);
};
