// The balance file. Its text is exactly the four-space pretty JSON {"credit": N} with no final
// line feed. A stored value the game could not have written (not an integer, negative, beyond 32
// bits) is brought back into range instead of being trusted.
#include "Player.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <limits>
#include <string>

#include "Utils/FileOperation.h"

namespace {

constexpr const char* kFileName = "player.json";
constexpr int32_t kDefaultCredit = 125;
constexpr int32_t kMaxCredit = std::numeric_limits<int32_t>::max();

// The balance a parsed file holds: an integer clamped to 0..INT32_MAX, else 0.
int32_t creditOf(const rapidjson::Document& doc) {
  if (!doc.IsObject()) return 0;
  auto it = doc.FindMember("credit");
  if (it == doc.MemberEnd()) return 0;
  const rapidjson::Value& v = it->value;
  if (v.IsInt64()) return static_cast<int32_t>(std::clamp<int64_t>(v.GetInt64(), 0, kMaxCredit));
  if (v.IsUint64()) return kMaxCredit;
  return 0;
}

}  // namespace

Player* Player::getInstance() {
  static Player* instance = [] {
    auto* player = new Player();
    player->load();
    return player;
  }();
  return instance;
}

void Player::load() {
  std::string text = FileOperation::readFromFile(kFileName, true);
  if (text.size() < 6) {
    credit = kDefaultCredit;
    return;
  }
  rapidjson::Document doc;
  doc.Parse(text.data(), text.size());
  credit = doc.HasParseError() ? 0 : creditOf(doc);
}

void Player::resetForTests() {
  Player* player = getInstance();
  player->onCreditChanged = nullptr;
  player->load();
}

void Player::changeCredit(int32_t delta) {
  int64_t next = static_cast<int64_t>(credit) + delta;
  credit = static_cast<int32_t>(std::clamp<int64_t>(next, 0, kMaxCredit));
  if (onCreditChanged) onCreditChanged(credit);
  save();
}

void Player::save() {
  rapidjson::StringBuffer buffer;
  rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
  writer.SetIndent(' ', 4);
  writer.StartObject();
  writer.Key("credit");
  writer.Int(credit);
  writer.EndObject();
  FileOperation::writeToFile(kFileName, std::string(buffer.GetString(), buffer.GetSize()), true);
}
