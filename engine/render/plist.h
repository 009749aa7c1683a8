// A reader for XML property lists (atlases and particle emitters): a tree of dictionaries,
// arrays, strings, numbers and booleans.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine::plist {

struct Value {
  enum Kind { none, string, number, boolean, dict, array } kind = none;
  std::string text;  // strings; numbers and booleans keep their source text too
  double num = 0;
  std::map<std::string, Value> entries;
  std::vector<Value> items;

  // The entry under key, or an empty value.
  const Value& operator[](const std::string& key) const;
  bool has(const std::string& key) const { return entries.count(key) != 0; }
  // This value as a number (strings are parsed; booleans are 0 or 1), or fallback.
  double asNumber(double fallback = 0) const;
  bool asBool(bool fallback = false) const;
  const std::string& asString() const { return text; }
};

// Parses plist XML; false (with a reason) for malformed input or a root that is not a dictionary.
bool parse(const std::string& xml, Value& root, std::string& error);

// Parses "{x,y}" and "{{x,y},{w,h}}" (the atlas geometry strings); false when malformed.
bool parsePoint(const std::string& s, Vec2& p);
bool parseRect(const std::string& s, Rect& r);

}  // namespace engine::plist
