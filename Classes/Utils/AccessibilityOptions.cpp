// The options file: {"speak": false, "reducedMotion": false, "tapToSpell": false}. Members that are
// missing or not booleans read as off, and unknown members are ignored, so an older or newer file
// still reads.
#include "Utils/AccessibilityOptions.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "engine/base/log.h"
#include "engine/platform/files.h"

namespace {

// The two parts are joined without a separator, so the writable path has to end with its own.
std::string filePath() { return engine::Files::get().getWritablePath() + AccessibilityOptions::kFileName; }

// FindMember needs an object, which fromText checks before it calls this.
bool member(const rapidjson::Value& object, const char* name) {
  auto it = object.FindMember(name);
  return it != object.MemberEnd() && it->value.IsBool() && it->value.GetBool();
}

}  // namespace

AccessibilityOptions& AccessibilityOptions::get() {
  static AccessibilityOptions options;
  return options;
}

// systemReducedMotion is left out, so a platform request never turns into the player's stored
// choice.
std::string AccessibilityOptions::toText() const {
  rapidjson::StringBuffer buffer;
  rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buffer);
  w.StartObject();
  w.Key("speak");
  w.Bool(speak);
  w.Key("reducedMotion");
  w.Bool(reducedMotion);
  w.Key("tapToSpell");
  w.Bool(tapToSpell);
  w.EndObject();
  return std::string(buffer.GetString()) + "\n";
}

bool AccessibilityOptions::fromText(const std::string& text) {
  // Clearing first means that a failed parse leaves the three options off instead of keeping old
  // values. systemReducedMotion is not touched.
  speak = reducedMotion = tapToSpell = false;
  rapidjson::Document doc;
  doc.Parse(text.c_str(), text.size());
  if (doc.HasParseError() || !doc.IsObject()) return false;
  speak = member(doc, "speak");
  reducedMotion = member(doc, "reducedMotion");
  tapToSpell = member(doc, "tapToSpell");
  return true;
}

void AccessibilityOptions::load() {
  std::string text;
  if (engine::Files::get().getWritablePath().empty() || !engine::readWhole(filePath(), text)) {
    // An empty object goes through the same reset as a real file, so a second load() without a
    // file also turns the options off.
    fromText("{}");
    return;
  }
  if (!fromText(text)) engine::log("options: %s is not an options file; every option is off", kFileName);
}

bool AccessibilityOptions::save() const {
  // Without a writable directory the path would be the bare file name, relative to wherever the
  // process runs.
  if (engine::Files::get().getWritablePath().empty()) return false;
  if (engine::writeAtomically(filePath(), toText())) return true;
  engine::log("options: cannot write %s", kFileName);
  return false;
}
