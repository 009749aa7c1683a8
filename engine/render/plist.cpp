// XML property lists through pugixml: <dict> holds <key> elements each followed by its value.
#include "engine/render/plist.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>

namespace engine::plist {
namespace {

// Turns property-list XML into a tree of Value objects and answers typed lookups on it. parse
// finds the root dictionary and gives it to readDict, which calls read for each value; read goes
// back to readDict for nested dictionaries and to itself for array items. A false at any depth
// travels straight up and fails the whole parse. On the finished tree a missing key gives an empty
// value, which in turn yields the caller's fallback.
bool read(const pugi::xml_node& node, Value& out, int depth);

bool readDict(const pugi::xml_node& node, Value& out, int depth) {
  out.kind = Value::dict;
  for (pugi::xml_node key = node.child("key"); key; key = key.next_sibling("key")) {
    pugi::xml_node value = key.next_sibling();
    if (!value || std::strcmp(value.name(), "key") == 0) return false;
    if (!read(value, out.entries[key.text().get()], depth + 1)) return false;
  }
  return true;
}

bool read(const pugi::xml_node& node, Value& out, int depth) {
  if (depth > 64) return false;  // hostile nesting
  std::string name = node.name();
  if (name == "dict") return readDict(node, out, depth);
  if (name == "array") {
    out.kind = Value::array;
    for (pugi::xml_node item : node.children()) {
      if (item.type() != pugi::node_element) continue;
      out.items.emplace_back();
      if (!read(item, out.items.back(), depth + 1)) return false;
    }
    return true;
  }
  out.text = node.text().get();
  if (name == "string" || name == "data" || name == "date") {
    out.kind = Value::string;
  } else if (name == "real" || name == "integer") {
    out.kind = Value::number;
    out.num = std::strtod(out.text.c_str(), nullptr);
  } else if (name == "true" || name == "false") {
    out.kind = Value::boolean;
    out.num = name == "true" ? 1 : 0;
  } else {
    return false;
  }
  return true;
}

}  // namespace

const Value& Value::operator[](const std::string& key) const {
  // One shared empty value stands in for every missing key, so lookups can be chained without
  // checking each step.
  static const Value empty;
  auto it = entries.find(key);
  return it == entries.end() ? empty : it->second;
}

double Value::asNumber(double fallback) const {
  if (kind == number || kind == boolean) return num;
  if (kind != string || text.empty()) return fallback;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // The fallback is for text with no leading number: "12px" gives 12, "px" gives the fallback.
  return end == text.c_str() ? fallback : v;
}

bool Value::asBool(bool fallback) const {
  if (kind == boolean || kind == number) return num != 0;
  // Any other string counts as false, not as the fallback.
  if (kind == string) return text == "true" || text == "1";
  return fallback;
}

bool parse(const std::string& xml, Value& root, std::string& error) {
  pugi::xml_document doc;
  pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
  if (!result) {
    error = result.description();
    return false;
  }
  // A missing plist element gives a null node whose child is null too, so the chain needs no
  // check.
  pugi::xml_node dict = doc.child("plist").child("dict");
  if (!dict) dict = doc.child("dict");
  if (!dict) {
    error = "no dictionary at the root";
    return false;
  }
  // readDict only adds entries, so whatever the caller's value held must go first.
  root = {};
  if (!readDict(dict, root, 0)) {
    error = "a key without a value";
    return false;
  }
  return true;
}

// p is written only on success, so a caller's default survives malformed text.
bool parsePoint(const std::string& s, Vec2& p) {
  float x = 0, y = 0;
  if (std::sscanf(s.c_str(), " { %f , %f }", &x, &y) != 2) return false;
  p = {x, y};
  return true;
}

bool parseRect(const std::string& s, Rect& r) {
  float x = 0, y = 0, w = 0, h = 0;
  if (std::sscanf(s.c_str(), " { { %f , %f } , { %f , %f } }", &x, &y, &w, &h) != 4) return false;
  r = {x, y, w, h};
  return true;
}

}  // namespace engine::plist
