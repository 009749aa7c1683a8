// The word grid: rows at the table's centres, finds, hints, save and restore, completion.
#include "play/SecretWordsView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "play/MeaningCard.h"
#include "play/WordComp.h"

using engine::Vec2;

namespace {

const std::vector<std::vector<Vec2>>& centreTable() {
  static const std::vector<std::vector<Vec2>> table = {
      {{0.5f, 0.65f}, {0.5f, 0.35f}},
      {{0.5f, 0.8f}, {0.5f, 0.5f}, {0.5f, 0.2f}},
      {{0.25f, 0.65f}, {0.25f, 0.35f}, {0.75f, 0.65f}, {0.75f, 0.35f}},
      {{0.25f, 0.8f}, {0.25f, 0.5f}, {0.75f, 0.8f}, {0.75f, 0.5f}, {0.5f, 0.2f}},
      {{0.25f, 0.8f}, {0.25f, 0.5f}, {0.25f, 0.2f}, {0.75f, 0.8f}, {0.75f, 0.5f}, {0.75f, 0.2f}},
  };
  return table;
}

// Shipped levels have 2 to 6 words. One word stands in the middle; more than six fill a left and a
// right column top to bottom, with rows evenly spaced and boxes small enough not to overlap.
struct Fallback {
  std::vector<Vec2> centres;  // fractions of the grid's size
  float boxFraction;          // box side as a fraction of the grid's height
};

Fallback fallbackLayout(size_t count) {
  if (count == 1) return {{{0.5f, 0.5f}}, 0.2f};
  const size_t perColumn = (count + 1) / 2;
  const float pitch = 1.f / static_cast<float>(perColumn);
  Fallback layout{{}, std::min(0.2f, 0.8f * pitch)};
  for (size_t i = 0; i < count; ++i) {
    float x = i < perColumn ? 0.25f : 0.75f;
    float y = 1.f - pitch * (static_cast<float>(i % perColumn) + 0.5f);
    layout.centres.push_back({x, y});
  }
  return layout;
}

}  // namespace

void SecretWordsView::initWithWords(std::vector<std::u32string> list) {
  words = std::move(list);
  calculatePositions();
  const engine::Size size = getContentSize();
  float box = 0.2f * size.height;
  if (positions.size() != words.size()) {
    engine::log("grid: no row centres for %zu words; using two columns", words.size());
    Fallback layout = fallbackLayout(words.size());
    positions.clear();
    for (Vec2 f : layout.centres) positions.push_back({f.x * size.width, f.y * size.height});
    box = layout.boxFraction * size.height;
  }
  for (size_t i = 0; i < words.size(); ++i) {
    WordComp* row = WordComp::create();
    row->initWithWord(words[i], box);
    row->setAnchorPoint({0.5f, 0.5f});
    row->setPosition(positions[i]);
    addChild(row, 0);
    wordComps.push_back(row);
  }
  MeaningCard::listenForTaps(this);
}

void SecretWordsView::calculatePositions() {
  const size_t n = words.size();
  if (n < 2 || n > 6) return;
  const engine::Size size = getContentSize();
  for (Vec2 f : centreTable()[n - 2]) positions.push_back({f.x * size.width, f.y * size.height});
}

int SecretWordsView::indexOf(const std::u32string& word) const {
  auto found = std::find(words.begin(), words.end(), word);
  return found == words.end() ? -1 : static_cast<int>(found - words.begin());
}

bool SecretWordsView::isWordInList(const std::u32string& word) const { return indexOf(word) >= 0; }

void SecretWordsView::openWord(std::u32string word) {
  const int i = indexOf(word);
  if (i < 0 || static_cast<size_t>(i) >= wordComps.size()) return;  // callers check isWordInList first
  WordComp* row = wordComps[static_cast<size_t>(i)];
  if (!row->opened) row->openWord();
  row->animate();
  checkAllFound();
}

void SecretWordsView::giveHint() {
  auto row = std::find_if(wordComps.begin(), wordComps.end(), [](const WordComp* r) { return !r->opened; });
  if (row != wordComps.end()) (*row)->giveHint();
  checkAllFound();
}

bool SecretWordsView::isAllFound() const {
  return std::all_of(wordComps.begin(), wordComps.end(), [](const WordComp* r) { return r->opened; });
}

void SecretWordsView::checkAllFound() {
  if (!isAllFound() || !onAllFound) return;
  engine::RefPtr<SecretWordsView> keep(this);  // the callback may take the grid off the scene
  onAllFound();
}

void SecretWordsView::loadWords(std::vector<std::u32string> written) {
  // Entries beyond the rows have no row to restore into.
  const size_t n = std::min(written.size(), wordComps.size());
  for (size_t i = 0; i < n; ++i) wordComps[i]->setWritten(std::move(written[i]));
}

std::vector<std::string> SecretWordsView::getSavedState() const {
  std::vector<std::string> state;
  for (const WordComp* row : wordComps) state.push_back(row->getWritten());
  return state;
}

void SecretWordsView::openWordTest(std::u32string word) {
  const int i = indexOf(word);
  if (i < 0) return;
  WordComp* row = wordComps[static_cast<size_t>(i)];
  if (!row->opened) row->openWord();
}
