// Key names and key delivery. The names are the ones SDL gives, so a platform can translate its own
// key codes by name and scripts can name keys the way SDL users know them.
#include "engine/input/keyboard.h"

#include <algorithm>
#include <cctype>

#include "engine/input/draw_order.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

// Translates between key names and Key values, parses chords, and delivers keys, text and wheel
// turns to listeners. The three dispatch methods share deliver, which asks orderedFor for a fresh
// front-to-back list at each event, so a node moved or a listener added counts from the next
// event. The attached_ flag ties registration to delivery: it blocks a second registration and
// stops calls to a listener removed while a delivery runs.
struct Named {
  const char* name;
  Key key;
};

constexpr Named kNames[] = {
    {"Return", Key::enter}, {"Escape", Key::escape}, {"Backspace", Key::backspace},
    {"Space", Key::space},  {"Tab", Key::tab},       {"Delete", Key::del},
    {"Up", Key::up},        {"Down", Key::down},     {"Left", Key::left},
    {"Right", Key::right},  {"PageUp", Key::pageUp}, {"PageDown", Key::pageDown},
    {"Home", Key::home},    {"End", Key::end},       {"F1", Key::f1},
    {"F2", Key::f2},        {"F3", Key::f3},         {"F4", Key::f4},
    {"F5", Key::f5},        {"F6", Key::f6},         {"F7", Key::f7},
    {"F8", Key::f8},        {"F9", Key::f9},         {"F10", Key::f10},
    {"F11", Key::f11},      {"F12", Key::f12},
};

// Other spellings that mean the same key; never given back by keyName.
constexpr Named kAliases[] = {{"Enter", Key::enter},
                              {"Keypad Enter", Key::enter},
                              {"Esc", Key::escape},
                              {"Page Up", Key::pageUp},
                              {"Page Down", Key::pageDown}};

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

const char* keyName(Key key) {
  static const char* const kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                         "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
  // Relies on Key listing a to z in alphabet order without gaps, as keyFromName does too.
  if (key >= Key::a && key <= Key::z) return kLetters[static_cast<int>(key) - static_cast<int>(Key::a)];
  for (const Named& n : kNames)
    if (n.key == key) return n.name;
  return "";
}

Key keyFromName(std::string_view name) {
  // Single letters skip the tables: "q" is raised to 'Q', 16 past 'A', and gives Key::a + 16,
  // which is Key::q.
  if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])))
    return static_cast<Key>(static_cast<int>(Key::a) + std::toupper(static_cast<unsigned char>(name[0])) -
                            'A');
  for (const Named& n : kNames)
    if (sameName(n.name, name)) return n.key;
  for (const Named& n : kAliases)
    if (sameName(n.name, name)) return n.key;
  return Key::unknown;
}

bool parseKeyChord(std::string_view chord, KeyEvent& out) {
  out = {};
  for (;;) {
    size_t plus = chord.find('+');
    // A plus sign at either end of what is left stops the split. "Ctrl+Shift+F5" sets ctrl, then
    // shift, and leaves "F5"; an unknown prefix as in "Foo+A" leaves the whole text, which is no
    // key name, so the call returns false.
    if (plus == std::string_view::npos || plus == 0 || plus + 1 == chord.size()) break;
    std::string_view mod = chord.substr(0, plus);
    if (sameName(mod, "Ctrl") || sameName(mod, "Control"))
      out.ctrl = true;
    else if (sameName(mod, "Alt"))
      out.alt = true;
    else if (sameName(mod, "Shift"))
      out.shift = true;
    else
      break;
    chord.remove_prefix(plus + 1);
  }
  out.key = keyFromName(chord);
  return out.key != Key::unknown;
}

void KeyDispatcher::addListener(KeyListener* listener, Node* node) {
  // A listener serves one node at a time: adding it again does nothing until it is removed.
  if (!listener || !node || listener->attached_) return;
  listener->attached_ = true;
  listeners_.push_back({listener, node});
}

void KeyDispatcher::removeListener(KeyListener* listener) {
  if (!listener) return;
  // Cleared before the erase, which may drop the last reference; a delivery already running sees
  // the flag and skips this listener.
  listener->attached_ = false;
  std::erase_if(listeners_, [&](const Entry& e) { return e.listener.get() == listener; });
}

void KeyDispatcher::removeListenersForNode(Node* node) {
  // Collected first because removeListener erases from listeners_, which would break a loop over
  // it.
  std::vector<KeyListener*> gone;
  for (const Entry& e : listeners_)
    if (e.node == node) gone.push_back(e.listener.get());
  for (KeyListener* l : gone) removeListener(l);
}

std::vector<RefPtr<KeyListener>> KeyDispatcher::orderedFor(Node* root) const {
  std::unordered_map<Node*, size_t> order = drawOrder(root);
  std::vector<std::pair<size_t, KeyListener*>> hits;
  for (const Entry& e : listeners_) {
    auto it = order.find(e.node);
    // The stored pointer is dereferenced only after the walk from root found the node; hidden
    // nodes are missing from the map.
    if (it != order.end() && e.node->isRunning()) hits.push_back({it->second, e.listener.get()});
  }
  // A higher drawing position is nearer the front; listeners of one node keep the order they were
  // added in.
  std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.first > b.first; });
  // Retained: a handler may remove another listener (or its own node) while the delivery runs.
  std::vector<RefPtr<KeyListener>> out;
  for (auto& h : hits) out.emplace_back(h.second);
  return out;
}

template <typename Input>
bool KeyDispatcher::deliver(std::function<bool(const Input&)> KeyListener::*handler, const Input& input,
                            Node* root) {
  for (auto& l : orderedFor(root)) {
    if (!l->attached_) continue;
    const auto& handle = l.get()->*handler;
    // A modal listener ends the delivery even with no handler for this input, and the input is
    // reported as used.
    if ((handle && handle(input)) || l->modal_) return true;
  }
  return false;
}

bool KeyDispatcher::dispatchKey(const KeyEvent& event, Node* root) {
  return deliver(&KeyListener::onKeyPressed, event, root);
}

bool KeyDispatcher::dispatchText(const std::string& utf8, Node* root) {
  return deliver(&KeyListener::onText, utf8, root);
}

bool KeyDispatcher::dispatchWheel(const WheelEvent& event, Node* root) {
  return deliver(&KeyListener::onWheel, event, root);
}

}  // namespace engine
