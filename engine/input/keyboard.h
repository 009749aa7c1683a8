// Key presses and typed text as plain data, and the listeners that receive them with the turns of
// the mouse wheel. Letters arrive as text (what the keyboard layout typed); keys are for commands.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/object.h"
#include "engine/input/wheel.h"

namespace engine {

class Node;

// The keys the engine tells apart; anything else is unknown.
// clang-format off
enum class Key {
  unknown,
  enter, escape, backspace, space, tab, del,
  up, down, left, right, pageUp, pageDown, home, end,
  f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
  a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
};
// clang-format on

struct KeyEvent {
  Key key = Key::unknown;
  bool ctrl = false, alt = false, shift = false;
  bool repeat = false;  // held down: the keyboard's auto-repeat
};

// The key's name as SDL names keys ("Return", "Escape", "Backspace", "Space", "F11", "Q"); "" for unknown.
const char* keyName(Key key);
// The key a name stands for, case-insensitively ("return", "Keypad Enter" and "Enter" are enter).
Key keyFromName(std::string_view name);
// Parses "NAME" with optional "Ctrl+", "Alt+" and "Shift+" in front; false when NAME is no known key.
bool parseKeyChord(std::string_view chord, KeyEvent& out);

// Receives the keys, text and wheel turns of one node while it is on the running scene. A handler
// returns true when it used the input; the front-most listener that does ends the delivery, and so
// does a modal one whether it used the input or not.
class KeyListener : public Object {
 public:
  static KeyListener* create() { return createObject<KeyListener>(); }
  bool init() { return true; }

  std::function<bool(const KeyEvent&)> onKeyPressed;
  std::function<bool(const std::string& utf8)> onText;
  std::function<bool(const WheelEvent&)> onWheel;

  // A modal listener (an overlay, a panel, a prompt) takes every key, text and wheel turn that
  // reaches it: nothing behind its node hears them.
  void setModal(bool on) { modal_ = on; }
  bool isModal() const { return modal_; }

 private:
  friend class KeyDispatcher;
  bool attached_ = false;
  bool modal_ = false;
};

// Delivers keys and text to listeners in drawing order, front-most first.
class KeyDispatcher {
 public:
  void addListener(KeyListener* listener, Node* node);
  void removeListener(KeyListener* listener);
  void removeListenersForNode(Node* node);
  size_t getListenerCount() const { return listeners_.size(); }
  // True when a listener under root used the input.
  bool dispatchKey(const KeyEvent& event, Node* root);
  bool dispatchText(const std::string& utf8, Node* root);
  bool dispatchWheel(const WheelEvent& event, Node* root);

 private:
  struct Entry {
    RefPtr<KeyListener> listener;
    Node* node;
  };
  std::vector<RefPtr<KeyListener>> orderedFor(Node* root) const;
  template <typename Input>
  bool deliver(std::function<bool(const Input&)> KeyListener::*handler, const Input& input, Node* root);

  std::vector<Entry> listeners_;
};

}  // namespace engine
