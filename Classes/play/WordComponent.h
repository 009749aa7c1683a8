// One row of the level design screen: a candidate word with three buttons that mark it as a
// target word ("in"), an extra word ("white") or not part of the level ("out").
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/node.h"

class WordComponent : public engine::Node {
 public:
  // The marks a row can carry; the values are those the row's state holds.
  enum State : int32_t { kIn = 0, kWhite = 1, kOut = 2 };
  // Button names, indexed by the state each one sets.
  static constexpr const char* kButtonNames[3] = {"in", "white", "out"};

  // A bare row; set its anchor, position and content size, then call initObject.
  static WordComponent* create() { return engine::createObject<WordComponent>(); }

  // Builds the background, the word's label and the three buttons; the row starts "out".
  void initObject(const std::string& word);
  // Marks the row: state becomes s and the button of s alone shows "1".
  void setState(int32_t s);

  int32_t state = kOut;  // one of State
  std::string word;      // UTF-8

 private:
  void addButton(int32_t forState, float x);
  void showState();
};
