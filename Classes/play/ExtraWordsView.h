// The extra-words panel: a modal overlay listing the level's extra words in opened rows of boxes on a
// rounded background, or a message when there are none. A tap, Return or Escape closes it; when the
// rows do not fit on the screen they scroll inside the panel, by drags (a drag does not close it),
// the arrow keys, Page Up and Page Down, Home and End and the mouse wheel.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Utils/relayout_utils.h"
#include "engine/input/keyboard.h"
#include "engine/scene/node.h"
#include "engine/scene/relayout.h"

class ExtraWordsView : public engine::Node, public engine::Relayoutable {
 public:
  // A bare panel; set its content size, anchor and position (or a placer), then call initWithWords.
  static ExtraWordsView* create() { return engine::createObject<ExtraWordsView>(); }

  // Builds the dimming layer and either the rows of words or the no-word message.
  void initWithWords(const std::vector<std::u32string>& words);
  // Builds the panel again for the new frame, placed by the placer, scrolled to the same rows.
  void relayout() override;
  // Closes on Return and Escape; scrolls on the scroll keys.
  bool onKey(const engine::KeyEvent& event);
  // Scrolls the rows by a turn of the mouse wheel.
  bool onWheel(const engine::WheelEvent& event);

  // The tallest the rows' panel grows before its rows scroll; 0 for a share of the visible height.
  // Set before initWithWords.
  float maxHeight = 0;
  // The highest the rows' panel may reach, in the parent's space (it moves down to keep under it);
  // 0 for no limit. Set before initWithWords.
  float top = 0;
  // When set, sizes and places the panel (content size, anchor, position, maxHeight, top) before
  // each build: the first and every relayout. Without it the panel keeps what it was given.
  std::function<void(ExtraWordsView&)> placer;

 private:
  void build();
  void addTouchListener();
  void addKeyListener();
  engine::Node* addDimmer();
  void buildMessage();
  void buildRows();
  void scrollRows(float dy);
  // How far the rows are scrolled down from the first one, in rows.
  float scrolledRows() const;

  std::vector<std::u32string> words_;
  float pitch_ = 0;                  // from one row to the next, as last built
  relayout_utils::OwnChildren own_;  // what build() made: the panel's watcher is not its
  // What the panel was given before its first build, for building it again without a placer.
  engine::Size givenSize_;
  engine::Vec2 givenPosition_;
};
