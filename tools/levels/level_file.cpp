// Reading and writing level JSON. Parsing goes through rapidjson, like the game's own loader, so a
// file the checker accepts is one the game parses the same way.
#include "level_file.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

namespace levels {
namespace {

// Appends the strings of an array to out and carries on past a bad item, so every bad one gets its
// own error. On false, out may still hold the good words.
bool readWords(const rapidjson::Value& value, const char* name, std::vector<std::string>& out,
               std::vector<std::string>& errors) {
  if (!value.IsArray()) {
    errors.push_back(std::string("\"") + name + "\" is not an array");
    return false;
  }
  bool ok = true;
  for (const auto& item : value.GetArray()) {
    if (!item.IsString()) {
      errors.push_back(std::string("\"") + name + "\" holds a value that is not a string");
      ok = false;
      continue;
    }
    // The explicit length keeps a word with an escaped zero character whole.
    out.emplace_back(item.GetString(), item.GetStringLength());
  }
  return ok;
}

// Escapes only the quote and the backslash, so a word must hold no control characters. UTF-8
// letters pass byte by byte, as no byte of a multi-byte character equals either sign.
void appendQuoted(std::string& out, const std::string& word) {
  out += '"';
  for (char c : word) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
}

void appendArray(std::string& out, const std::vector<std::string>& words) {
  out += '[';
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) out += ", ";
    appendQuoted(out, words[i]);
  }
  out += ']';
}

}  // namespace

bool parseLevel(std::string_view json, LevelFile& level, std::vector<std::string>& errors) {
  rapidjson::Document doc;
  // Without the encoding flag rapidjson would accept malformed UTF-8; the iterative parser keeps
  // deeply nested input from using up the call stack.
  doc.Parse<rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag>(json.data(), json.size());
  if (doc.HasParseError()) {
    errors.push_back(std::string("not valid JSON: ") + rapidjson::GetParseError_En(doc.GetParseError()) +
                     " at byte " + std::to_string(doc.GetErrorOffset()));
    return false;
  }
  if (!doc.IsObject()) {
    errors.push_back("the root is not an object");
    return false;
  }
  std::vector<std::string> names;
  // A const view: its member iterators compare unambiguously under C++20.
  const rapidjson::Value& root = doc;
  for (const auto& member : root.GetObject()) names.emplace_back(member.name.GetString());
  // Comparing the whole list settles order, missing, extra and repeated members at once: keywords,
  // keywords, whitelist fails.
  if (names != std::vector<std::string>{"keywords", "whitelist"}) {
    std::string got;
    for (const auto& n : names) got += (got.empty() ? "" : ", ") + ("\"" + n + "\"");
    errors.push_back("members must be \"keywords\" then \"whitelist\", found: " +
                     (got.empty() ? std::string("none") : got));
    return false;
  }
  bool ok = readWords(doc["keywords"], "keywords", level.keywords, errors);
  // The call stands left of && so that whitelist errors are reported even when keywords failed.
  ok = readWords(doc["whitelist"], "whitelist", level.whitelist, errors) && ok;
  return ok;
}

std::string formatLevel(const LevelFile& level) {
  std::string out = "{\n    \"keywords\": ";
  appendArray(out, level.keywords);
  out += ",\n    \"whitelist\": ";
  appendArray(out, level.whitelist);
  out += "\n}\n";
  return out;
}

}  // namespace levels
