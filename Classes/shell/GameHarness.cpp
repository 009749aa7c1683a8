// `trace WORD` plays a word through the real touch path: down on the first tile of the word, moves
// of at most 10 units from tile centre to tile centre, up on the last tile. `tap-word WORD` taps a
// row of letter boxes that spells WORD (a grid row, a word of a list) wherever the frame put it.
// `words` waits for the word list and says how long it is.
#include "shell/GameHarness.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Utils/w_utils.h"
#include "engine/base/event_log.h"
#include "engine/core/engine.h"
#include "engine/harness/finger.h"
#include "engine/harness/harness.h"
#include "engine/scene/scene.h"
#include "play/Letter.h"
#include "play/LetterView.h"
#include "play/WordComp.h"

using engine::Engine;
using engine::Vec2;

namespace {

constexpr int kSettleFrames = 120;

// A shuffle slides the tiles for 0.3 s; tracing while they move could miss them.
void waitForTiles(const LetterView& wheel) {
  auto moving = [&wheel] {
    return std::any_of(wheel.letters.begin(), wheel.letters.end(), [](const auto* tile) {
      return tile->getActionByTag(LetterView::kMoveTag) != nullptr;
    });
  };
  for (int i = 0; i < kSettleFrames && moving(); ++i) engine::harness::frame();
}

std::string trace(const engine::harness::Args& args) {
  if (args.size() != 1) return "expects one word";
  engine::Scene* scene = Engine::get().getRunningScene();
  // Retained: the level may end and its screen go away while the finger is still moving.
  engine::RefPtr<LetterView> wheel =
      scene ? dynamic_cast<LetterView*>(scene->findByName("letterView")) : nullptr;
  if (!wheel) return "no letter wheel on the running scene";
  std::u32string word = w_utils::convert_to_w(args[0]);
  std::vector<int> tiles = wheel->tilesForWord(word);
  if (word.empty() || tiles.empty()) return "the wheel cannot spell " + args[0];
  waitForTiles(*wheel);
  std::vector<Vec2> places = wheel->tileWorldPositions();
  engine::harness::Finger finger;
  finger.down(places[tiles.front()]);
  for (size_t i = 1; i < tiles.size() && wheel->isRunning(); ++i) finger.moveTo(places[tiles[i]]);
  if (!wheel->isRunning()) {
    finger.cancel();
    return "the letter wheel left the screen during the trace of " + args[0];
  }
  // The straight path between two tiles could cross a third one; say so rather than enter a wrong word.
  std::u32string traced = wheel->selectedWord();
  finger.up();
  if (traced != word)
    return "the path over the tiles spelled " + w_utils::convert(traced) + ", not " + args[0];
  return "";
}

// Waits for the word list of the language in play and prints its number of entries.
std::string words(const engine::harness::Args& args) {
  if (!args.empty()) return "takes no arguments";
  std::printf("words %zu\n", w_utils::word_list().size());
  std::fflush(stdout);
  return "";
}

// Tests split a run's events at these marks.
std::string mark(const engine::harness::Args& args) {
  std::string text;
  for (const auto& arg : args) text += (text.empty() ? "" : " ") + arg;
  engine::events::emit("mark", {{"text", text}});
  return "";
}

// The first shown row of letter boxes under node that spells word, front-most first.
WordComp* rowSpelling(engine::Node* node, const std::u32string& word) {
  if (!node || !node->isVisible()) return nullptr;
  if (auto* row = dynamic_cast<WordComp*>(node)) return row->word == word ? row : nullptr;
  const auto& kids = node->getChildren();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (WordComp* row = rowSpelling(*it, word)) return row;
  return nullptr;
}

std::string tapWord(const engine::harness::Args& args) {
  if (args.size() != 1) return "expects one word";
  WordComp* row = rowSpelling(Engine::get().getRunningScene(), w_utils::convert_to_w(args[0]));
  if (!row) return "no row of letter boxes spells " + args[0];
  const engine::Rect box = row->getWorldBoundingBox();
  engine::harness::Finger().tap({box.midX(), box.midY()});
  return "";
}

}  // namespace

void registerGameHarnessCommands() {
  engine::harness::addCommand("trace", "WORD", trace);
  engine::harness::addCommand("mark", "TEXT", mark);
  engine::harness::addCommand("words", "(waits for the word list, prints its number of entries)", words);
  engine::harness::addCommand("tap-word", "WORD", tapWord);
}
