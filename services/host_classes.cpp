// Host class stand-ins. Bad arguments and unwritable files are logged and skipped: a host call
// never takes the game down.
#include "services/host_classes.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdio>

#include "engine/base/clock.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/platform/deferred_write.h"
#include "engine/platform/files.h"
#include "engine/platform/host_bridge.h"

namespace services::host_classes {
namespace {

using engine::HostArg;
using Args = std::vector<HostArg>;
using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// install() registers each name here with one integer argument, and the name becomes the event
// field of its analytics lines.
constexpr const char* kAnalyticsMethods[] = {"logLevelStart", "logLevelEnd", "logPurchase", "logHintUse"};

int64_t nowSeconds() { return engine::clock::nowMicros() / 1000000; }

// "" while there is no writable directory: nothing is written then, rather than into the working
// directory.
std::string pathOf(const char* name) {
  const std::string& dir = engine::Files::get().getWritablePath();
  return dir.empty() ? "" : dir + name;
}

// Reads argument i as an int. A missing argument or one of another type gives false and leaves out
// as it was; the bounds test must run before args[i] is touched.
bool intArg(const Args& args, size_t i, int& out) {
  if (i >= args.size() || !std::holds_alternative<int>(args[i])) return false;
  out = std::get<int>(args[i]);
  return true;
}

void appendAnalytics(const std::string& method, const Args& args) {
  int value = 0;
  if (args.size() != 1 || !intArg(args, 0, value)) {
    engine::log("analytics: %s expects one integer", method.c_str());
    return;
  }
  rapidjson::StringBuffer line;
  Writer w(line);
  w.StartObject();
  w.Key("event");
  w.String(method.c_str());
  w.Key("value");
  w.Int(value);
  w.Key("time");
  w.Int64(nowSeconds());
  w.EndObject();
  std::string path = pathOf(kAnalyticsFile);
  // The newline ends the record, so appended calls stay one JSON object per line, such as
  // {"event":"logHintUse","value":3,"time":1000}.
  std::string text = std::string(line.GetString(), line.GetSize()) + "\n";
  if (path.empty() || !engine::appendToFile(path, text))
    engine::log("analytics: cannot write %s", path.c_str());
}

}  // namespace

std::vector<Reminder> parseReminders(const std::string& text) {
  std::vector<Reminder> out;
  rapidjson::Document doc;
  if (!engine::parseJson(doc, text) || !doc.IsArray()) return out;
  for (const auto& item : doc.GetArray()) {
    // HasMember() comes before each item[...] because RapidJSON asserts on a missing key. Only the
    // id is required: a bad due stays 0 and a bad text stays empty.
    if (!item.IsObject() || !item.HasMember("id") || !item["id"].IsInt()) continue;
    Reminder r;
    r.id = item["id"].GetInt();
    if (item.HasMember("due") && item["due"].IsInt64()) r.due = item["due"].GetInt64();
    if (item.HasMember("text") && item["text"].IsString()) r.text = item["text"].GetString();
    out.push_back(r);
  }
  return out;
}

namespace {

// Replaces the file through a temporary one, so a crash leaves the old list or the new one.
void writeReminders(const std::vector<Reminder>& list) {
  rapidjson::StringBuffer buffer;
  Writer w(buffer);
  w.StartArray();
  for (const Reminder& r : list) {
    w.StartObject();
    w.Key("id");
    w.Int(r.id);
    w.Key("due");
    w.Int64(r.due);
    w.Key("text");
    w.String(r.text.c_str(), static_cast<rapidjson::SizeType>(r.text.size()));
    w.EndObject();
  }
  w.EndArray();
  std::string path = pathOf(kRemindersFile);
  if (path.empty() || !engine::writeAtomically(path, std::string_view(buffer.GetString(), buffer.GetSize())))
    engine::log("reminders: cannot write %s", path.c_str());
}

// The list waiting to be written, and the file it goes to.
struct Unsaved {
  std::string path;
  std::vector<Reminder> list;
};
Unsaved unsaved;

// The launch cancels and sets each reminder in turn: the file is written once, after the frame.
void saveReminders(const std::vector<Reminder>& list) {
  unsaved = {pathOf(kRemindersFile), list};
  engine::deferred_write::request(kRemindersFile, [] {
    // The callback reads unsaved when it runs, so several saves in a frame end in the newest list.
    // If the writable directory has changed since the save, the list is dropped instead of landing
    // in the other directory's file.
    if (unsaved.path == pathOf(kRemindersFile)) writeReminders(unsaved.list);
    unsaved = {};
  });
}

void dropReminder(std::vector<Reminder>& list, int id) {
  std::erase_if(list, [id](const Reminder& r) { return r.id == id; });
}

void showReminder(const Args& args) {
  int delay = 0, id = 0;
  if (args.size() != 3 || !std::holds_alternative<std::string>(args[0]) || !intArg(args, 1, delay) ||
      !intArg(args, 2, id)) {
    engine::log("reminders: showLocalNotification expects a text and two integers");
    return;
  }
  // Starts from pendingReminders(), not from the file, so changes still waiting to be written are
  // kept.
  std::vector<Reminder> list = pendingReminders();
  // Dropping the id first keeps one reminder per id: showing id 2 again replaces its text and due
  // time.
  dropReminder(list, id);
  // delay is in seconds: 60 at clock 1000 gives due 1060.
  list.push_back({id, nowSeconds() + delay, std::get<std::string>(args[0])});
  std::sort(list.begin(), list.end(), [](const Reminder& a, const Reminder& b) { return a.id < b.id; });
  saveReminders(list);
}

void cancelReminder(const Args& args) {
  int id = 0;
  if (args.size() != 1 || !intArg(args, 0, id)) {
    engine::log("reminders: cancelLocalNotification expects one integer");
    return;
  }
  std::vector<Reminder> list = pendingReminders();
  size_t before = list.size();
  dropReminder(list, id);
  // An unknown id removes nothing, and then no write is requested.
  if (list.size() != before) saveReminders(list);
}

}  // namespace

void install() {
  for (const char* method : kAnalyticsMethods) {
    // Each handler holds its own copy of the name, because the call passes just the arguments and
    // the handlers share appendAnalytics().
    std::string name = method;
    engine::host::registerMethod(kAnalyticsClass, name, "(I)V",
                                 [name](const Args& args) { appendAnalytics(name, args); });
  }
  // The signature is in JNI form, a String and two ints returning void, in the order
  // showReminder() checks: text, delay, id.
  engine::host::registerMethod(kActivityClass, "showLocalNotification", "(Ljava/lang/String;II)V",
                               showReminder);
  engine::host::registerMethod(kActivityClass, "cancelLocalNotification", "(I)V", cancelReminder);
}

std::vector<Reminder> pendingReminders() {
  std::string path = pathOf(kRemindersFile), text;
  // While a write is pending the file still holds the older list, so the waiting one is returned.
  // The path test keeps a list saved for one directory from showing up after a switch to another.
  if (engine::deferred_write::pending(kRemindersFile) && unsaved.path == path) return unsaved.list;
  if (!path.empty()) engine::readWhole(path, text, engine::kSmallFileLimit);
  return parseReminders(text);
}

}  // namespace services::host_classes
