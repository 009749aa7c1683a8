// The balance file. Its text is exactly the four-space pretty JSON {"credit": N} with no final
// line feed. A stored value the game could not have written (not an integer, negative, beyond 32
// bits) is brought back into range instead of being trusted.
#include "Utils/Player.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <limits>
#include <string>

#include "Utils/FileOperation.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/platform/key_value_store.h"

namespace {

constexpr const char* kFileName = "player.json";
constexpr int32_t kDefaultCredit = 125;
constexpr int32_t kMaxCredit = std::numeric_limits<int32_t>::max();
// The balance being written to "player.json", kept in the store until the file holds it.
constexpr const char* kPendingKey = "PlayerPendingCredit";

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

int32_t Player::creditFromText(const std::string& text) {
  if (text.size() < 6) return kDefaultCredit;
  rapidjson::Document doc;
  return engine::parseJson(doc, text) ? creditOf(doc) : 0;
}

void Player::load() {
  credit = creditFromText(FileOperation::readFromFile(kFileName, true));
  engine::KeyValueStore& store = engine::KeyValueStore::get();
  if (!store.has(kPendingKey)) return;
  // The last change was stopped between its store commit and the file: finish it.
  credit = std::max(0, store.getInt(kPendingKey, credit));
  engine::log("player: completing the balance change to %d", credit);
  if (save()) store.remove(kPendingKey);
}

void Player::resetForTests() {
  Player* player = getInstance();
  player->onCreditChanged = nullptr;
  player->load();
}

void Player::changeCredit(int32_t delta) { changeCredit(delta, nullptr); }

void Player::changeCredit(int32_t delta, const std::function<void()>& storeSets) {
  int64_t next = static_cast<int64_t>(credit) + delta;
  int32_t target = static_cast<int32_t>(std::clamp<int64_t>(next, 0, kMaxCredit));
  engine::KeyValueStore& store = engine::KeyValueStore::get();
  if (storeSets) {
    store.transaction([&] {
      storeSets();
      store.setInt(kPendingKey, target);
    });
  }
  credit = target;
  if (onCreditChanged) onCreditChanged(credit);
  // Kept when the file cannot be written, so the next start still knows the balance.
  if (save() && storeSets) store.remove(kPendingKey);
}

bool Player::save() {
  rapidjson::StringBuffer buffer;
  rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
  writer.SetIndent(' ', 4);
  writer.StartObject();
  writer.Key("credit");
  writer.Int(credit);
  writer.EndObject();
  return FileOperation::writeToFile(kFileName, std::string(buffer.GetString(), buffer.GetSize()), true);
}
