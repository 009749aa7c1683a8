// The card that says what a found word means: the word in the game's letter boxes, its part of
// speech and one or two short senses on a rounded panel over a dimmed screen, in the language of
// the game. It stands above everything of its scene; while it is up every touch, key and typed
// letter goes to it, and a tap anywhere, Escape, Return, Space or the meaning key closes it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Utils/Meanings.h"
#include "engine/input/keyboard.h"
#include "engine/scene/node.h"
#include "engine/scene/relayout.h"

namespace engine {
class Touch;
}
class WordComp;

class MeaningCard : public engine::Node, public engine::Relayoutable {
 public:
  // Name of the card; its parts are named kWordName, kPartOfSpeechName, kSenseName (one label
  // per sense) and kNoteName (the text shown instead of senses).
  static constexpr const char* kName = "meaningCard";
  static constexpr const char* kWordName = "meaningWord";
  static constexpr const char* kPartOfSpeechName = "meaningPartOfSpeech";
  static constexpr const char* kSenseName = "meaningSense";
  static constexpr const char* kNoteName = "meaningNote";
  // The desktop's key for the card of the word at hand.
  static constexpr engine::Key kKey = engine::Key::f4;

  // Shows the card of word above everything of the scene that holds `over` (the card already
  // shown, if there is one); nullptr when `over` is on no scene or word is empty. The meanings
  // file is read (in the browser downloaded) on first use; until it is on hand the card says it
  // is looking the word up.
  static MeaningCard* show(engine::Node* over, const std::u32string& word);
  // Lets a tap on an opened row of letter boxes under root show that row's card. The listener
  // takes no touch from what lies behind root, so a trace that begins there goes on as before.
  static void listenForTaps(engine::Node* root);
  // For a node that handles its touches itself: shows the card of the opened row under root on
  // which touch began and ended; true when it did.
  static bool showForTap(engine::Node* root, const engine::Touch& touch);
  // The opened, visible row of letter boxes under root at a world point (not one clipped away),
  // or nullptr.
  static WordComp* rowAt(engine::Node* root, engine::Vec2 world);
  // Lets the meaning key, pressed while host's screen has the keys, show the card of the word
  // wordAtHand names; an empty word leaves the key to others.
  static void listenForKey(engine::Node* host, std::function<std::u32string()> wordAtHand);

  // Lays the card out again for the visible size now in the view, saying what it said.
  void relayout() override;
  // Takes the card away.
  void close();
  // The word the card is about.
  const std::u32string& getWord() const { return word_; }

 private:
  enum class State { waiting, found, none, unavailable };

  void start(const std::u32string& word);
  void meaningsArrived(bool readable);
  void build();
  void addListeners();
  bool onKey(const engine::KeyEvent& event);
  // A text of the card below the word: its label's name, font size and text.
  struct Line {
    const char* name;
    float size;
    std::string text;
  };
  // The texts below the word, top to bottom, for the card's state.
  std::vector<Line> lines() const;
  // Adds them to parent from y = top down, wrapped to width; returns the y where the last ends.
  float addTexts(engine::Node* parent, float width, float top) const;
  // Says what the card shows, for players who listen to the screen.
  void announce() const;

  std::u32string word_;
  State state_ = State::waiting;
  std::optional<Meaning> meaning_;
};
