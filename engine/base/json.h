// JSON parsing for every file and stored value the game reads. The iterative parser keeps its
// state on the heap, so a document nested a hundred thousand levels deep is refused or read like
// any other instead of overflowing the stack.
#pragma once

#include <rapidjson/document.h>

#include <string_view>

namespace engine {

// Parses text into doc; false when it is not one JSON document (doc is then left null).
inline bool parseJson(rapidjson::Document& doc, std::string_view text) {
  doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
  if (!doc.HasParseError()) return true;
  doc.SetNull();
  return false;
}

}  // namespace engine
