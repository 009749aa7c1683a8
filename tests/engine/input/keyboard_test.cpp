// Keys, text and wheel turns: names as SDL spells them, chords with modifiers, and delivery
// front-most first, where a modal listener takes everything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/object.h"
#include "engine/core/engine.h"
#include "engine/input/keyboard.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

// Checks key input at two levels: key names and chord strings are parsed by plain functions, then
// keys, text and wheel turns are sent through the engine singleton to listeners on nodes of a
// running scene. In the delivery tests a listener's handlers append to one shared log and return
// whether they used the input, so the log gives the order of hearing and the engine call's result
// tells whether the input was taken. Listeners must hang on nodes attached to the running scene
// before input is sent, since hidden and detached nodes hear nothing.
TEST(KeyNames, ReadAsSdlNamesThem) {
  struct Case {
    const char* name;
    Key key;
  };
  const Case cases[] = {
      {"Return", Key::enter},
      {"return", Key::enter},
      {"Keypad Enter", Key::enter},
      {"Escape", Key::escape},
      {"Backspace", Key::backspace},
      {"Space", Key::space},
      {"F11", Key::f11},
      {"f1", Key::f1},
      {"Q", Key::q},
      {"q", Key::q},
      {"Tab", Key::tab},
      {"PageDown", Key::pageDown},
      {"Page Up", Key::pageUp},
      {"Up", Key::up},
      {"End", Key::end},
      {"", Key::unknown},
      {"F13", Key::unknown},
      {"Ä", Key::unknown},
      {"Returns", Key::unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(keyFromName(c.name), c.key) << c.name;
  // Every known key's name reads back as that key.
  for (int k = static_cast<int>(Key::enter); k <= static_cast<int>(Key::z); ++k)
    EXPECT_EQ(keyFromName(keyName(static_cast<Key>(k))), static_cast<Key>(k)) << keyName(static_cast<Key>(k));
}

TEST(KeyNames, ChordsTakeModifiersInFront) {
  struct Case {
    const char* chord;
    bool ok;
    Key key;
    bool ctrl, alt, shift;
  };
  const Case cases[] = {
      {"Ctrl+Q", true, Key::q, true, false, false},
      {"alt+Return", true, Key::enter, false, true, false},
      {"Ctrl+Shift+F2", true, Key::f2, true, false, true},
      {"Escape", true, Key::escape, false, false, false},
      {"Ctrl+", false, Key::unknown, false, false, false},
      {"Hyper+Q", false, Key::unknown, false, false, false},
      {"Ctrl+Nothing", false, Key::unknown, true, false, false},
  };
  for (const Case& c : cases) {
    // A fresh event for each row, so modifiers set by one chord can't show up in the next.
    KeyEvent e;
    EXPECT_EQ(parseKeyChord(c.chord, e), c.ok) << c.chord;
    EXPECT_EQ(e.key, c.key) << c.chord;
    // Modifiers are compared only for chords that parse. After a failure just the key is checked,
    // and it must be unknown even where a valid modifier came first, as in "Ctrl+Nothing".
    if (c.ok) {
      EXPECT_EQ((std::vector<bool>{e.ctrl, e.alt, e.shift}), (std::vector<bool>{c.ctrl, c.alt, c.shift}))
          << c.chord;
    }
  }
}

// The engine is a singleton, so each test starts its own scene and resets the engine afterwards.
// TearDown runs while the fixture still exists, which matters because the handlers hold its this
// pointer.
class KeyDelivery : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = Scene::create();
    Engine::get().runWithScene(scene);
  }
  void TearDown() override { Engine::get().reset(); }

  // A node whose listener records "name:key", "name:text" or "name:wheel" and uses the input when
  // `use` is set; a modal one without handlers records nothing.
  Node* listen(Node* parent, const std::string& name, int z, bool use, bool modal = false) {
    Node* n = Node::create();
    parent->addChild(n, z, name);
    KeyListener* l = KeyListener::create();
    l->setModal(modal);
    // A modal listener gets no handlers, so it never shows in the log. Its effect is seen only in
    // who is missing from the log and in the engine call returning true.
    if (!modal) {
      // name and use are captured by value because the handler runs long after listen has
      // returned; log is reached through this. The entry is written before returning, so a
      // listener that passes the input on is recorded too.
      l->onKeyPressed = [=, this](const KeyEvent& e) {
        log.push_back(name + ":" + keyName(e.key));
        return use;
      };
      l->onText = [=, this](const std::string& t) {
        log.push_back(name + ":" + t);
        return use;
      };
      l->onWheel = [=, this](const WheelEvent& w) {
        // The cast to int keeps the entry short: a dy of -2 is logged as "wheel -2", where
        // std::to_string on a float would add six decimals.
        log.push_back(name + ":wheel " + std::to_string(static_cast<int>(w.dy)));
        return use;
      };
    }
    Engine::get().getKeyDispatcher().addListener(l, n);
    return n;
  }

  Scene* scene = nullptr;
  std::vector<std::string> log;
};

TEST_F(KeyDelivery, FrontMostFirstUntilOneUsesIt) {
  listen(scene, "back", 0, true);
  listen(scene, "front", 1, false);
  // "front" has the higher z order and hears first but returns false, so the input goes on to
  // "back". The true result therefore comes from "back".
  EXPECT_TRUE(Engine::get().key({.key = Key::escape}));
  EXPECT_TRUE(Engine::get().text("ş"));
  EXPECT_EQ(log, (std::vector<std::string>{"front:Escape", "back:Escape", "front:ş", "back:ş"}));
}

TEST_F(KeyDelivery, WheelTurnsGoFrontMostFirstLikeKeys) {
  listen(scene, "back", 0, true);
  listen(scene, "front", 1, false);
  EXPECT_TRUE(Engine::get().wheel({.location = {10, 10}, .dy = -2}));
  EXPECT_EQ(log, (std::vector<std::string>{"front:wheel -2", "back:wheel -2"}));
}

// An overlay's listener hears what it wants and keeps the rest from the screen under it, even keys
// it has no use for; what is drawn over the overlay still hears first.
TEST_F(KeyDelivery, AModalListenerTakesWhateverReachesIt) {
  listen(scene, "screen", 0, true);
  // The dialog is a child of the overlay with z 0, so it is drawn over it and hears before it. The
  // screen would use every input, so a modal listener that let one through would add a "screen"
  // entry to the log.
  Node* overlay = listen(scene, "overlay", 1, false, true);
  listen(overlay, "dialog", 0, false);
  // The dialog's handler returns false, yet the call reports the key as used: reaching the modal
  // listener is enough.
  EXPECT_TRUE(Engine::get().key({.key = Key::enter}));
  EXPECT_TRUE(Engine::get().text("k"));
  EXPECT_TRUE(Engine::get().wheel({.location = {}, .dy = 1}));
  EXPECT_EQ(log, (std::vector<std::string>{"dialog:Return", "dialog:k", "dialog:wheel 1"}));
  log.clear();
  // Removing the overlay takes the dialog below it off the scene as well, so the next key reaches
  // the screen and neither of them.
  overlay->removeFromParent();
  EXPECT_TRUE(Engine::get().key({.key = Key::enter}));
  EXPECT_EQ(log, (std::vector<std::string>{"screen:Return"}));
}

TEST_F(KeyDelivery, HiddenRemovedAndOffSceneNodesHearNothing) {
  // All three listeners would use the key, so if a single one heard it, key() would return true
  // and the log would have an entry. The third hangs on a node that was never added to the scene.
  Node* hidden = listen(scene, "hidden", 2, true);
  hidden->setVisible(false);
  Node* gone = listen(scene, "gone", 1, true);
  gone->removeFromParent();
  Node* elsewhere = Node::create();
  listen(elsewhere, "elsewhere", 0, true);
  EXPECT_FALSE(Engine::get().key({.key = Key::space}));
  EXPECT_TRUE(log.empty());
}

TEST_F(KeyDelivery, AHandlerMayRemoveItsOwnNode) {
  Node* n = Node::create();
  scene->addChild(n, 0, "pane");
  KeyListener* l = KeyListener::create();
  // The node leaves the scene while its own listener is being called, so the dispatcher must cope
  // with the tree changing in the middle of a delivery.
  l->onKeyPressed = [n](const KeyEvent&) {
    n->removeFromParent();
    return true;
  };
  Engine::get().getKeyDispatcher().addListener(l, n);
  // Counted after the listener was added, and compared as a difference, so the test doesn't depend
  // on how many others are registered.
  size_t before = Engine::get().getKeyDispatcher().getListenerCount();
  EXPECT_TRUE(Engine::get().key({.key = Key::escape}));
  // The second key finds no listener because the node is off the scene, even before the pool is
  // drained.
  EXPECT_FALSE(Engine::get().key({.key = Key::escape}));
  AutoreleasePool::get().drain();  // the node goes, and its listener with it
  EXPECT_EQ(Engine::get().getKeyDispatcher().getListenerCount(), before - 1);
}

}  // namespace
