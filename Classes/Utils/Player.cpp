// The balance file. Its text is exactly the four-space pretty JSON {"credit": N} with no final
// line feed. A stored value the game could not have written (not an integer, negative, beyond 32
// bits) is brought back into range instead of being trusted.
#include "Utils/Player.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <string>

#include "Utils/FileOperation.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/platform/deferred_write.h"
#include "engine/platform/key_value_store.h"

namespace {

using Saved = engine::KeyValueStore::Saved;

constexpr const char* kFileName = "player.json";
constexpr int32_t kDefaultCredit = 125;
constexpr int32_t kMaxCredit = std::numeric_limits<int32_t>::max();
// The balance "player.json" is being brought to, and the balance the file held when it was noted:
// kept in the store from the commit of a change until the file holds it. A note whose base is not
// what the file holds is older than the file and never replaces it. (Notes of earlier versions
// have no base.)
constexpr const char* kPendingKey = "PlayerPendingCredit";
constexpr const char* kBaseKey = "PlayerPendingBase";
// The sum of the changes made while "player.json" could not be read, added once it can.
constexpr const char* kUnreadKey = "PlayerUnreadDelta";

int32_t clampCredit(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, 0, kMaxCredit)); }

// The balance a parsed file holds: an integer clamped to 0..INT32_MAX, else 0.
int32_t creditOf(const rapidjson::Document& doc) {
  if (!doc.IsObject()) return 0;
  auto it = doc.FindMember("credit");
  if (it == doc.MemberEnd()) return 0;
  const rapidjson::Value& v = it->value;
  if (v.IsInt64()) return clampCredit(v.GetInt64());
  if (v.IsUint64()) return kMaxCredit;
  return 0;
}

engine::KeyValueStore& store() { return engine::KeyValueStore::get(); }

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

void Player::resetForTests() {
  Player* player = getInstance();
  player->onCreditChanged = nullptr;
  player->load();
}

void Player::load() {
  fileState_ = FileState::missing;
  waiting_ = unread_ = 0;
  behind_ = noted_ = false;
  if (!readFile()) {
    fileCredit_ = durable_ = kDefaultCredit;
    unread_ = store().getInt(kUnreadKey, 0);
    credit = clampCredit(int64_t{kDefaultCredit} + unread_);
    return;
  }
  completeNotes();
  credit = durable_;
  if (durable_ != fileCredit_) {
    if (!writeFile()) retryLater();
  } else if (behind_) {
    behind_ = false;
    clearNote();
  }
}

// Only a missing file is a first start; one that cannot be read (no permission, another owner) may
// hold a real balance, and is left alone until it can be read.
bool Player::readFile() {
  int error = 0;
  std::string text = FileOperation::readFromFile(kFileName, true, &error);
  if (error != 0 && error != ENOENT && error != ENOTDIR && error != EFBIG) {
    if (fileState_ != FileState::unreadable)
      engine::log("player: cannot read %s (%s); the balance is not saved until it can be read",
                  FileOperation::writablePath(kFileName).c_str(), std::strerror(error));
    fileState_ = FileState::unreadable;
    return false;
  }
  fileState_ = error == 0 || error == EFBIG ? FileState::read : FileState::missing;
  fileCredit_ = durable_ = fileState_ == FileState::read ? creditFromText(text) : kDefaultCredit;
  return true;
}

// What a run that stopped before its file write left in the store.
void Player::completeNotes() {
  engine::KeyValueStore& kv = store();
  if (kv.has(kUnreadKey)) {
    int delta = kv.getInt(kUnreadKey, 0);
    durable_ = clampCredit(int64_t{fileCredit_} + delta);
    engine::log("player: %s can be read again; adding the %d credits changed meanwhile", kFileName, delta);
    kv.transaction([&] {
      kv.remove(kUnreadKey);
      setNote(durable_);
    });
    behind_ = noted_ = true;
  } else if (kv.has(kPendingKey)) {
    int target = std::max(0, kv.getInt(kPendingKey, fileCredit_));
    if (!kv.has(kBaseKey) || kv.getInt(kBaseKey, 0) == fileCredit_) {
      engine::log("player: completing the balance change to %d", target);
      durable_ = target;
    } else {
      engine::log("player: %s was written after the balance note of %d; the note is dropped", kFileName,
                  target);
    }
    behind_ = noted_ = true;
  }
}

void Player::changeCredit(int32_t delta) { changeCredit(delta, nullptr); }

void Player::changeCredit(int32_t delta, const std::function<void()>& storeSets) {
  if (fileState_ == FileState::unreadable && readFile()) {
    completeNotes();
    credit = clampCredit(durable_ + waiting_);
  }
  credit = clampCredit(int64_t{credit} + delta);
  if (onCreditChanged) onCreditChanged(credit);
  if (fileState_ == FileState::unreadable) return changeUnread(delta, storeSets);
  int32_t target = clampCredit(durable_ + waiting_ + delta);
  Saved saved = store().transaction([&] {
    if (storeSets) storeSets();
    setNote(target);
  });
  bool kept = true;
  if (saved == Saved::onDisk) {
    durable_ = target;
    waiting_ = 0;
  } else if (!storeSets) {
    // Nothing in the store belongs to it: the file alone keeps it.
    durable_ = clampCredit(int64_t{durable_} + delta);
  } else if (saved == Saved::waiting) {
    waiting_ += delta;
    kept = false;
  } else {
    kept = false;
    engine::logOnce(
        "player: the store cannot be written; found words and their credits are kept for this "
        "session only");
  }
  // The file is first written on the first change that is kept.
  behind_ = behind_ || (kept && (durable_ != fileCredit_ || fileState_ == FileState::missing));
  if (behind_) writeFile();
  if (behind_ || waiting_ != 0) retryLater();
}

// The change is kept with the store sets as a sum to add once the file can be read.
void Player::changeUnread(int32_t delta, const std::function<void()>& storeSets) {
  unread_ += delta;
  store().transaction([&] {
    if (storeSets) storeSets();
    store().setInt(kUnreadKey, static_cast<int>(std::clamp<int64_t>(unread_, -kMaxCredit, kMaxCredit)));
  });
}

void Player::setNote(int32_t target) {
  store().setInt(kPendingKey, target);
  store().setInt(kBaseKey, fileCredit_);
  noted_ = true;
}

// A note is done with once the file holds the balance; while changes still wait for the store,
// it is based on the file just written instead.
void Player::clearNote() {
  if (waiting_ != 0) {
    setNote(clampCredit(durable_ + waiting_));
    return;
  }
  if (!noted_) return;
  store().transaction([] {
    store().remove(kPendingKey);
    store().remove(kBaseKey);
  });
  noted_ = false;
}

bool Player::save() {
  if (fileState_ == FileState::unreadable) return false;
  rapidjson::StringBuffer buffer;
  rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
  writer.SetIndent(' ', 4);
  writer.StartObject();
  writer.Key("credit");
  writer.Int(durable_);
  writer.EndObject();
  return FileOperation::writeToFile(kFileName, std::string(buffer.GetString(), buffer.GetSize()), true);
}

bool Player::writeFile() {
  if (!save()) return false;
  fileState_ = FileState::read;
  fileCredit_ = durable_;
  behind_ = false;
  clearNote();
  return true;
}

// Run after every frame until the file holds every change the store has taken.
bool Player::retry() {
  // Tried here too, so the order in which the frame runs its retries does not matter.
  if (waiting_ != 0 && store().commitWaiting()) {
    durable_ = clampCredit(durable_ + waiting_);
    waiting_ = 0;
    behind_ = true;
  }
  if (behind_ && !writeFile()) return false;
  return waiting_ == 0;
}

void Player::retryLater() {
  engine::deferred_write::requestUntilDone(kFileName, [] { return getInstance()->retry(); });
}
