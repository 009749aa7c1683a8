// One level file: an object with "keywords" and then "whitelist", arrays of words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace levels {

struct LevelFile {
  std::vector<std::string> keywords;   // target words, UTF-8
  std::vector<std::string> whitelist;  // extra words listed with the level, UTF-8
};

// Parses level JSON strictly: valid UTF-8, one object, members "keywords" then "whitelist", each
// once and each an array of strings, no other member. Problems are appended to errors.
bool parseLevel(std::string_view json, LevelFile& level, std::vector<std::string>& errors);

// The shipped layout: the two members on lines of their own, indented by four spaces.
std::string formatLevel(const LevelFile& level);

}  // namespace levels
