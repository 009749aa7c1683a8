// The extra-words panel: a modal overlay listing the level's extra words in opened rows of boxes on a
// rounded background, or a message when there are none. A tap closes it; when the rows do not fit on
// the screen they scroll inside the panel and a drag scrolls instead of closing.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/node.h"

class ExtraWordsView : public engine::Node {
 public:
  // A bare panel; set its content size, anchor and position, then call initWithWords.
  static ExtraWordsView* create() { return engine::createObject<ExtraWordsView>(); }

  // Builds the dimming layer and either the rows of words or the no-word message.
  void initWithWords(const std::vector<std::u32string>& words);

  // The tallest the rows' panel grows before its rows scroll; 0 for a share of the visible height.
  // Set before initWithWords.
  float maxHeight = 0;

 private:
  void addTouchListener();
  engine::Node* addDimmer();
  void buildMessage();
  void buildRows(const std::vector<std::u32string>& words);
  void scrollRows(engine::Node* rows, float dy);
};
