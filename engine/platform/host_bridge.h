// The bridge to host classes (on a phone, static methods of the host application's classes). The
// desktop registers C++ functions under (class, method, signature); every call is written to the
// event log, and a call to a method nobody registered does nothing.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using HostArg = std::variant<int, long long, bool, double, std::string>;
using HostMethod = std::function<void(const std::vector<HostArg>&)>;

// A host-side string made for a call; release it when the call is done.
struct HostString {
  std::string text;
  bool live = false;
  // The string's bytes ("" once released).
  const std::string& str() const { return text; }
};

}  // namespace engine

namespace engine::host {

// Makes fn the method (cls, method, signature); a later registration replaces it.
void registerMethod(const std::string& cls, const std::string& method, const std::string& signature,
                    HostMethod fn);
// True when (cls, method, signature) is registered.
bool hasMethod(const std::string& cls, const std::string& method, const std::string& signature);
// Emits a "host" event and calls the method with args; a missing method is logged once and skipped.
void callStaticVoid(const std::string& cls, const std::string& method, const std::string& signature,
                    std::vector<HostArg> args);
// The text of an argument as the event log shows it ("12", "true", "0.5", the string itself).
std::string argText(const HostArg& arg);

// Wraps s as a host string.
HostString makeHostString(std::string s);
// Releases a host string; releasing one twice is harmless.
void releaseHostString(HostString& s);

}  // namespace engine::host
