// Host bridge registry: a map from (class, method, signature) to C++ functions, guarded because
// services register from their own set-up code and may call from their threads.
#include "engine/platform/host_bridge.h"

#include <map>
#include <mutex>
#include <tuple>

#include "engine/base/event_log.h"
#include "engine/base/log.h"
#include "engine/platform/platform.h"

namespace engine::host {
namespace {

using Key = std::tuple<std::string, std::string, std::string>;

struct Registry {
  std::mutex mutex;
  std::map<Key, HostMethod> methods;
};

Registry& registry() {
  // Built on first use, so a registration made during static initialisation in another source file
  // still finds a constructed map.
  static Registry r;
  return r;
}

// Visitor for argText with one overload per HostArg alternative. Without the bool overload, true
// would promote to int and read "1" instead of "true".
struct ArgText {
  std::string operator()(int v) const { return std::to_string(v); }
  std::string operator()(long long v) const { return std::to_string(v); }
  std::string operator()(bool v) const { return v ? "true" : "false"; }
  std::string operator()(double v) const { return platform::shortestDouble(v); }
  std::string operator()(const std::string& v) const { return v; }
};

}  // namespace

void registerMethod(const std::string& cls, const std::string& method, const std::string& signature,
                    HostMethod fn) {
  std::lock_guard lock(registry().mutex);
  // The key is all three strings, so the same method name under two signatures makes two entries.
  registry().methods[{cls, method, signature}] = std::move(fn);
}

bool hasMethod(const std::string& cls, const std::string& method, const std::string& signature) {
  std::lock_guard lock(registry().mutex);
  return registry().methods.count({cls, method, signature}) != 0;
}

std::string argText(const HostArg& arg) { return std::visit(ArgText{}, arg); }

void callStaticVoid(const std::string& cls, const std::string& method, const std::string& signature,
                    std::vector<HostArg> args) {
  std::vector<std::string> texts;
  texts.reserve(args.size());
  for (const HostArg& arg : args) texts.push_back(argText(arg));
  // Emitted before the lookup, so a call that finds no method still leaves its event; the
  // signature is not part of it.
  events::emit("host", {{"class", cls}, {"method", method}, {"args", texts}});
  HostMethod fn;
  {
    std::lock_guard lock(registry().mutex);
    auto it = registry().methods.find({cls, method, signature});
    // Copied out, so a registration that replaces the entry once the lock is released cannot
    // destroy the function while it runs.
    if (it != registry().methods.end()) fn = it->second;
  }
  // Called without the lock so the method may itself call or register host methods.
  if (fn)
    fn(args);
  else
    logOnce("host: no method " + cls + "." + method + " " + signature);
}

HostString makeHostString(std::string s) { return HostString{std::move(s), true}; }

void releaseHostString(HostString& s) {
  s.text.clear();
  // clear() alone may keep the buffer allocated; this asks for the memory back too, though the
  // library may decline.
  s.text.shrink_to_fit();
  s.live = false;
}

}  // namespace engine::host
