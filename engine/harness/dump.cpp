// Writes the view facts and the node tree with rapidjson.
#include "engine/harness/dump.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "engine/core/engine.h"
#include "engine/platform/files.h"
#include "engine/platform/view.h"
#include "engine/scene/scene.h"

namespace engine::harness {
namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// Writes key and a two-element array. The floats are widened to double, so 0.1f appears as
// 0.10000000149011612.
void pair(Writer& w, const char* key, float a, float b) {
  w.Key(key);
  w.StartArray();
  w.Double(a);
  w.Double(b);
  w.EndArray();
}

void text(Writer& w, const char* key, const std::string& value) {
  w.Key(key);
  // Passing the size keeps text with embedded null characters whole; c_str() alone would stop at
  // the first.
  w.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

// Writes one node as an object and calls itself for the children, so the JSON nests as the tree
// does. The writer must stand where a value is due: after a key or inside an array.
void writeNode(Writer& w, const Node& n) {
  w.StartObject();
  text(w, "type", n.getTypeName());
  text(w, "name", n.getName());
  w.Key("tag");
  w.Int(n.getTag());
  w.Key("z");
  w.Int(n.getLocalZOrder());
  pair(w, "position", n.getPositionX(), n.getPositionY());
  pair(w, "anchor", n.getAnchorPoint().x, n.getAnchorPoint().y);
  pair(w, "size", n.getContentSize().width, n.getContentSize().height);
  pair(w, "scale", n.getScaleX(), n.getScaleY());
  w.Key("rotation");
  w.Double(n.getRotation());
  w.Key("visible");
  w.Bool(n.isVisible());
  w.Key("opacity");
  w.Int(n.getOpacity());
  w.Key("color");
  w.StartArray();
  w.Int(n.getColor().r);
  w.Int(n.getColor().g);
  w.Int(n.getColor().b);
  w.EndArray();
  Rect box = n.getWorldBoundingBox();
  w.Key("box");
  w.StartArray();
  // Four numbers in the order x, y, width, height, in world space.
  for (float v : {box.origin.x, box.origin.y, box.size.width, box.size.height}) w.Double(v);
  w.EndArray();
  w.Key("actions");
  w.Uint64(n.getNumberOfRunningActions());
  // Fields that describe() leaves unset are omitted rather than written as null, so a reader of
  // the dump must test whether the key exists.
  NodeInfo info;
  n.describe(info);
  if (info.text) text(w, "text", *info.text);
  if (info.frame) text(w, "frame", *info.frame);
  if (info.font) text(w, "font", *info.font);
  if (info.enabled) {
    w.Key("enabled");
    w.Bool(*info.enabled);
  }
  w.Key("children");
  w.StartArray();
  for (const Node* child : n.getChildren()) writeNode(w, *child);
  w.EndArray();
  w.EndObject();
}

// Adds the "view" member to the object the caller has open. Without a view, frame and design come
// out as a default Size, while visible still shows the engine's fallback of 540 x 960.
void writeView(Writer& w) {
  Engine& e = Engine::get();
  View* v = e.getView();
  w.Key("view");
  w.StartObject();
  Size frame = v ? v->getFrameSize() : Size{};
  Size design = v ? v->getDesignResolutionSize() : Size{};
  pair(w, "frame", frame.width, frame.height);
  pair(w, "design", design.width, design.height);
  pair(w, "visible", e.getVisibleSize().width, e.getVisibleSize().height);
  pair(w, "origin", e.getVisibleOrigin().x, e.getVisibleOrigin().y);
  w.Key("contentScale");
  w.Double(e.getContentScaleFactor());
  w.Key("searchPaths");
  w.StartArray();
  for (const auto& p : Files::get().getSearchPaths()) w.String(p.c_str());
  w.EndArray();
  w.EndObject();
}

}  // namespace

std::string dumpScene() {
  rapidjson::StringBuffer buffer;
  Writer w(buffer);
  w.SetIndent(' ', 2);
  w.StartObject();
  writeView(w);
  w.Key("scene");
  // The key is already written and JSON needs a value after it, so having no running scene gives
  // null.
  if (Scene* s = Engine::get().getRunningScene())
    writeNode(w, *s);
  else
    w.Null();
  w.EndObject();
  return buffer.GetString();
}

}  // namespace engine::harness
