// One JSON object of five members. A file a person edited or a disk damaged is ignored whole: a
// window put somewhere absurd is worse than a window in the middle of the screen.
#include "engine/platform/desktop/window_state.h"

#include <rapidjson/document.h>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/platform/desktop/other_windows.h"
#include "engine/platform/files.h"
#include "engine/platform/window_identity.h"

namespace engine::window_state {
namespace {

// X11 keeps window coordinates and sizes in 16 bits; nothing past them is a real window.
constexpr int kCoordinateLimit = 32767;

bool readInt(const rapidjson::Value& object, const char* name, int low, int high, int& out) {
  auto it = object.FindMember(name);
  if (it == object.MemberEnd() || !it->value.IsInt()) return false;
  out = it->value.GetInt();
  return out >= low && out <= high;
}

bool readBool(const rapidjson::Value& object, const char* name, bool& out) {
  auto it = object.FindMember(name);
  if (it == object.MemberEnd() || !it->value.IsBool()) return false;
  out = it->value.GetBool();
  return true;
}

}  // namespace

std::optional<window::Placement> parse(std::string_view text) {
  rapidjson::Document doc;
  if (!parseJson(doc, text) || !doc.IsObject()) return std::nullopt;
  window::Placement p;
  bool ok = readInt(doc, "x", -kCoordinateLimit, kCoordinateLimit, p.x) &&
            readInt(doc, "y", -kCoordinateLimit, kCoordinateLimit, p.y) &&
            readInt(doc, "width", 1, kCoordinateLimit, p.width) &&
            readInt(doc, "height", 1, kCoordinateLimit, p.height) && readBool(doc, "maximized", p.maximized);
  return ok ? std::optional(p) : std::nullopt;
}

std::string format(const window::Placement& p) {
  return engine::format("{\"x\": %d, \"y\": %d, \"width\": %d, \"height\": %d, \"maximized\": %s}\n", p.x,
                        p.y, p.width, p.height, p.maximized ? "true" : "false");
}

std::optional<window::Placement> load(const std::string& dir) {
  std::string text;
  if (!readWhole(dir + kFileName, text)) return std::nullopt;
  std::optional<window::Placement> p = parse(text);
  if (!p) logOnce(engine::format("window: ignoring %s%s, which is damaged", dir.c_str(), kFileName));
  return p;
}

bool save(const std::string& dir, const window::Placement& placement) {
  return writeAtomically(dir + kFileName, format(placement));
}

void restore(window::Options& options, const std::string& dir, bool frameChosen) {
  if (!frameChosen) {
    options.placement = load(dir);
    if (options.placement)
      options.frame = {static_cast<float>(options.placement->width),
                       static_cast<float>(options.placement->height)};
  }
  options.othersAt = otherWindowCorners(window::identity().windowClass);
}

void remember(const std::string& dir) {
  if (std::optional<window::Placement> p = window::placement()) save(dir, *p);
}

}  // namespace engine::window_state
