// The word grid: a row of boxes per target word laid out by a fixed table; routes finds and hints
// to the rows, saves and restores the shown prefixes and reports when every row is complete.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/node.h"

class WordComp;

class SecretWordsView : public engine::Node {
 public:
  // A bare grid; set its content size, then call initWithWords.
  static SecretWordsView* create() { return engine::createObject<SecretWordsView>(); }

  // The centre of each row, in the grid's coordinates.
  std::vector<engine::Vec2> positions;
  // The target words, in the order given.
  std::vector<std::u32string> words;
  // One row per word, same order. Non-owning (children of the grid).
  std::vector<WordComp*> wordComps;
  // Called when every row is opened after a find or a hint.
  std::function<void()> onAllFound;

  // Builds the rows (boxes of side 0.2 × height) at the table's centres.
  void initWithWords(std::vector<std::u32string> words);
  // Appends the row centres for the number of words (2 to 6; other counts append nothing).
  void calculatePositions();
  // True when word is one of the target words.
  bool isWordInList(const std::u32string& word) const;
  // Opens and animates word's row, then checks completion; a word not in the list is ignored.
  void openWord(std::u32string word);
  // One letter for the first incomplete row, then checks completion.
  void giveHint();
  // True when every row is opened (also for no rows).
  bool isAllFound() const;
  // Restores row i from entry i; entries beyond the rows are ignored.
  void loadWords(std::vector<std::u32string> written);
  // The shown prefix (UTF-8) of every row, in row order.
  std::vector<std::string> getSavedState() const;
  // Calls onAllFound when every row is opened.
  void checkAllFound();
  // Opens the word's row without animation or completion check.
  void openWordTest(std::u32string word);

 private:
  int indexOf(const std::u32string& word) const;
};
