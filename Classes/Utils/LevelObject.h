// One parsed level: its target words and listed extra words as wide words in display case,
// shortest first, and its id, the asset path it was read from.
#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

class LevelObject {
 public:
  // An empty record: no words, empty id.
  LevelObject() = default;
  // Builds the record from a parsed level file; English words are upper-cased (ASCII only).
  LevelObject(const rapidjson::Value& root, std::string levelId);
  LevelObject(const LevelObject&) = default;
  LevelObject& operator=(const LevelObject&) = default;
  // Takes over the words and id of other, leaving other empty.
  LevelObject(LevelObject&& other) noexcept;
  // Replaces this record's words and id with other's, leaving other empty.
  LevelObject& operator=(LevelObject&& other) noexcept;
  ~LevelObject() = default;

  std::vector<std::u32string> keywords;   // target words, shortest first
  std::vector<std::u32string> whitelist;  // the file's extra words, shortest first
  std::string levelId;                    // asset path of the level file
};
