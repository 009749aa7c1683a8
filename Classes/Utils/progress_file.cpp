// The progress file. Values keep the store's own types: integers as JSON integers, strings as JSON
// strings, and a string that is not UTF-8 (the store holds any bytes) as {"hex": "..."}. A file is
// read whole and checked before anything is written, so a bad or foreign file never half-loads.
#include "Utils/progress_file.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <utf8.h>

#include <cstdint>
#include <limits>
#include <map>
#include <variant>

#include "Utils/Player.h"
#include "Utils/rwfile.h"
#include "engine/base/json.h"
#include "engine/platform/key_value_store.h"

namespace progress_file {
namespace {

using Value = engine::KeyValueStore::Value;

constexpr const char* kGame = "morvil";
constexpr int kFormat = 1;
// Far above what the game stores (a few dozen keys, saved levels of a few hundred bytes).
constexpr size_t kMaxFileBytes = 4u << 20, kMaxValueBytes = 1u << 20, kMaxKeyBytes = 256, kMaxKeys = 10000;
// The store keys of levels started and of the saved level, English and Turkish.
constexpr const char* kLevelKeys[] = {"lastLevelEN", "lastLevel"};
constexpr const char* kSavedLevelKeys[] = {"gameDataEN_new", "gameData_new"};
// A saved level shorter than this is the empty state "{}".
constexpr size_t kSavedLevelMin = 11;

bool isUtf8(const std::string& s) { return utf8::find_invalid(s.begin(), s.end()) == s.end(); }

std::string toHex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

bool fromHex(const std::string& hex, std::string& out) {
  auto nibble = [](char c) {
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                  : -1;
  };
  if (hex.size() % 2) return false;
  out.clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

// One stored value of the file; false with error set when it is not one the store could hold.
bool readValue(const std::string& key, const rapidjson::Value& v, Value& out, std::string& error) {
  if (v.IsInt()) {
    out = static_cast<long long>(v.GetInt());
    return true;
  }
  std::string text;
  if (v.IsString()) {
    text.assign(v.GetString(), v.GetStringLength());
  } else if (v.IsObject() && v.MemberCount() == 1 && v.HasMember("hex") && v["hex"].IsString()) {
    if (!fromHex(std::string(v["hex"].GetString(), v["hex"].GetStringLength()), text)) {
      error = "the value of \"" + key + "\" is not hexadecimal";
      return false;
    }
  } else {
    error = "the value of \"" + key + "\" is neither a 32-bit whole number nor a text";
    return false;
  }
  if (text.size() > kMaxValueBytes) {
    error = "the value of \"" + key + "\" is too long";
    return false;
  }
  out = std::move(text);
  return true;
}

bool readStore(const rapidjson::Value& store, std::map<std::string, Value>& out, std::string& error) {
  if (!store.IsObject()) {
    error = "it has no \"store\" object";
    return false;
  }
  if (store.MemberCount() > kMaxKeys) {
    error = "it holds too many values";
    return false;
  }
  for (auto it = store.MemberBegin(); it != store.MemberEnd(); ++it) {
    std::string key(it->name.GetString(), it->name.GetStringLength());
    if (key.empty() || key.size() > kMaxKeyBytes || key.find('\0') != std::string::npos || !isUtf8(key)) {
      error = "it holds a key the game never writes";
      return false;
    }
    Value value;
    if (!readValue(key, it->value, value, error)) return false;
    if (!out.emplace(std::move(key), std::move(value)).second) {
      error = "a key appears twice";
      return false;
    }
  }
  return true;
}

// The whole file checked: what it holds, or false with error set.
bool parse(const std::string& text, int32_t& credit, std::map<std::string, Value>& store,
           std::string& error) {
  rapidjson::Document parsed;
  if (text.size() > kMaxFileBytes) {
    error = "the file is far too large to be a progress file";
    return false;
  }
  if (!engine::parseJson(parsed, text) || !parsed.IsObject()) {
    error = "the file is not a progress file (not a JSON object)";
    return false;
  }
  const rapidjson::Value& doc = parsed;
  auto game = doc.FindMember("game");
  if (game == doc.MemberEnd() || !game->value.IsString() || std::string(game->value.GetString()) != kGame) {
    error = "the file is not a progress file of this game";
    return false;
  }
  auto format = doc.FindMember("progressFormat");
  if (format == doc.MemberEnd() || !format->value.IsInt() || format->value.GetInt() != kFormat) {
    error = "the file's format is not one this version of the game reads";
    return false;
  }
  auto coins = doc.FindMember("credit");
  if (coins == doc.MemberEnd() || !coins->value.IsInt64() || coins->value.GetInt64() < 0 ||
      coins->value.GetInt64() > std::numeric_limits<int32_t>::max()) {
    error = "the file's coin balance is missing or out of range";
    return false;
  }
  credit = static_cast<int32_t>(coins->value.GetInt64());
  auto entries = doc.FindMember("store");
  if (entries == doc.MemberEnd()) {
    error = "it has no \"store\" object";
    return false;
  }
  if (!readStore(entries->value, store, error)) {
    error = "the file cannot be loaded: " + error;
    return false;
  }
  return true;
}

void writeValue(rapidjson::PrettyWriter<rapidjson::StringBuffer>& w, const Value& value) {
  if (const long long* n = std::get_if<long long>(&value)) {
    w.Int64(*n);
  } else if (const std::string* s = std::get_if<std::string>(&value)) {
    if (isUtf8(*s)) {
      w.String(s->data(), static_cast<rapidjson::SizeType>(s->size()));
    } else {
      w.StartObject();
      w.Key("hex");
      w.String(toHex(*s));
      w.EndObject();
    }
  }
}

}  // namespace

std::string exportText() {
  engine::KeyValueStore& kv = engine::KeyValueStore::get();
  rapidjson::StringBuffer buffer;
  rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buffer);
  w.SetIndent(' ', 4);
  w.StartObject();
  w.Key("game");
  w.String(kGame);
  w.Key("progressFormat");
  w.Int(kFormat);
  w.Key("credit");
  w.Int(Player::getInstance()->credit);
  w.Key("store");
  w.StartObject();
  for (const auto& [key, value] : kv.entries()) {
    // A value the game never writes (a real, a NULL, an integer beyond 32 bits) is not progress.
    const long long* n = std::get_if<long long>(&value);
    if (std::holds_alternative<std::monostate>(value) || !isUtf8(key) ||
        (n && (*n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())))
      continue;
    w.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
    writeValue(w, value);
  }
  w.EndObject();
  w.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

bool importText(const std::string& text, std::string& error) {
  int32_t credit = 0;
  std::map<std::string, Value> values;
  if (!parse(text, credit, values, error)) return false;
  engine::KeyValueStore& kv = engine::KeyValueStore::get();
  Player* player = Player::getInstance();
  // The balance's pending note joins the same commit, so a stop before player.json is written still
  // ends with the imported balance.
  player->changeCredit(credit - player->credit, [&] {
    for (const auto& entry : kv.entries())
      if (!values.count(entry.first)) kv.remove(entry.first);
    for (const auto& [key, value] : values) {
      if (const long long* n = std::get_if<long long>(&value)) {
        kv.setInt(key, static_cast<int>(*n));
      } else {
        kv.setString(key, std::get<std::string>(value));
      }
    }
  });
  return true;
}

bool exportTo(const std::string& path, std::string& message) {
  if (!rwfile::writeFile(path, exportText())) {
    message = "cannot write the progress file " + path;
    return false;
  }
  message = "progress saved to " + path;
  return true;
}

bool importFrom(const std::string& path, std::string& message) {
  std::string text = rwfile::readFile(path);
  if (text.empty()) {
    message = "cannot read the progress file " + path;
    return false;
  }
  std::string error;
  if (!importText(text, error)) {
    message = path + ": " + error + "; nothing was changed";
    return false;
  }
  message = "progress loaded from " + path;
  return true;
}

bool hasProgress() {
  engine::KeyValueStore& kv = engine::KeyValueStore::get();
  for (const char* key : kLevelKeys)
    if (kv.getInt(key, 0) > 0) return true;
  for (const char* key : kSavedLevelKeys)
    if (kv.getString(key, "").size() >= kSavedLevelMin) return true;
  return false;
}

}  // namespace progress_file
