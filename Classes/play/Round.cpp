// The rules of the level in play. The checks marked with assert guard what the saved state and the
// balance are built from: a row, word or tile that broke them would be written to the store.
#include "play/Round.h"

#include <algorithm>
#include <cassert>
#include <random>
#include <utility>

#include "Utils/LevelLoader.h"
#include "Utils/Localization.h"
#include "Utils/Player.h"
#include "Utils/SavedLevel.h"
#include "Utils/level_utils.h"
#include "Utils/w_utils.h"
#include "engine/base/log.h"
#include "engine/platform/key_value_store.h"

namespace {

std::string stateKey() { return Localization::getInstance()->localize("GS_GAMEDATA"); }

bool contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

Round::Start Round::choose() {
  std::string saved = loadSavedData();
  if (resume(saved)) return Start::resumed;
  // A state that is there but cannot be resumed (damaged) was of the level in play: that level is
  // played again from its start rather than one skipped.
  if (saved.size() >= SavedLevel::kMinLength && replayLevelInPlay()) return Start::resumed;
  return pickFresh() ? Start::fresh : Start::none;
}

// The counter counts the levels started, so the level in play is the one before it.
bool Round::replayLevelInPlay() {
  int32_t counter = LevelLoader::storedCounter();
  if (counter <= 0) return false;
  LevelObject replayed = LevelLoader::readLevel(LevelLoader::levelPath(counter - 1));
  if (replayed.keywords.empty()) return false;
  level = std::move(replayed);
  rows.assign(level.keywords.size(), Row{});
  letters = level.keywords.back();
  engine::log("game: playing the level in play, %s, again from its start", level.levelId.c_str());
  return true;
}

bool Round::pickFresh() {
  LevelLoader loader;
  if (!loader.anyLevelAvailable()) return false;
  // A level file that is missing or has no words cannot be played; the counter stays where it is so
  // a fixed file plays next time instead of being skipped.
  LevelObject picked = loader.getLevel(true);
  if (picked.keywords.empty()) {
    engine::log("game: level %s has no target words", LevelLoader::levelPath(loader.playedLevel).c_str());
    return false;
  }
  level = std::move(picked);
  rows.assign(level.keywords.size(), Row{});
  letters = level.keywords.back();
  // The advanced counter is stored with the level's first saved state (save).
  startedCounter_ = loader.playedLevel + 1;
  fresh_ = true;
  return true;
}

bool Round::resume(const std::string& text) {
  std::optional<SavedLevel> saved = SavedLevel::parse(text);
  if (!saved) return false;
  LevelObject resumed = LevelLoader::readLevel(saved->path);
  if (resumed.keywords.empty()) {
    engine::log("game: saved level %s cannot be played; starting afresh", saved->path.c_str());
    return false;
  }
  level = std::move(resumed);
  if (level_utils::isLevelNeedClearance(level.levelId)) {
    saved->writtens.clear();
    saved->whites.clear();
    saved->users.clear();
  }
  saved->fitTo(level, [](const std::u32string& word) { return w_utils::is_valid(word); });
  whites = std::move(saved->whites);
  users = std::move(saved->users);
  rows.assign(level.keywords.size(), Row{});
  // A row shows as many of its own letters as its entry has; it is open when that is all of them.
  for (size_t i = 0; i < saved->writtens.size() && i < rows.size(); ++i) {
    const size_t size = level.keywords[i].size();
    rows[i].shown = std::min(w_utils::convert_to_w(saved->writtens[i]).size(), size);
    rows[i].opened = rows[i].shown == size;
  }
  letters = level.keywords.back();
  return true;
}

void Round::open() {
  if (fresh_) level_utils::validateLevelId(level.levelId);
  LevelLoader loader;
  currentLevel = startedCounter_ > 0 ? startedCounter_ : loader.currentlyPlayedLevel();
  totalLevels = loader.totalLevelAvailable();
  playing_ = true;
}

int Round::rowOf(const std::u32string& word) const {
  auto found = std::find(level.keywords.begin(), level.keywords.end(), word);
  return found == level.keywords.end() ? -1 : static_cast<int>(found - level.keywords.begin());
}

Round::Verdict Round::judge(const std::u32string& word) const {
  const std::string utf8 = w_utils::convert(word);
  if (rowOf(word) >= 0) {
    if (contains(users, utf8)) return {Kind::target, Reaction::neutral, 0};
    return {Kind::target, Reaction::positive, kWordReward};
  }
  if (w_utils::is_valid(word)) {
    if (contains(whites, utf8)) return {Kind::extra, Reaction::neutral, 0};
    return {Kind::extra, Reaction::positive, kWordReward};
  }
  return {Kind::other, word.size() > 1 ? Reaction::negative : Reaction::none, 0};
}

void Round::settle(const std::u32string& word, const Verdict& verdict) {
  assert(playing_ && "a word was entered while no level is open");
  const bool isNew = verdict.reaction == Reaction::positive;
  if (verdict.kind == Kind::target) {
    const int i = rowOf(word);
    assert(i >= 0 && "a target verdict for a word that is no target word");
    if (i < 0) return;
    Row& row = rows[static_cast<size_t>(i)];
    row.shown = level.keywords[static_cast<size_t>(i)].size();
    row.opened = true;
    if (isNew) users.push_back(w_utils::convert(word));
  } else if (verdict.kind == Kind::extra && isNew) {
    whites.push_back(w_utils::convert(word));
  }
  if (isNew) commit(verdict.coins, true);
}

Round::Verdict Round::enter(const std::u32string& word) {
  const Verdict verdict = judge(word);
  settle(word, verdict);
  return verdict;
}

bool Round::canBuyHint() const { return !isAllFound() && Player::getInstance()->credit >= kHintCost; }

bool Round::buyHint() {
  if (!canBuyHint()) return false;
  auto row = std::find_if(rows.begin(), rows.end(), [](const Row& r) { return !r.opened; });
  const size_t size = level.keywords[static_cast<size_t>(row - rows.begin())].size();
  // The leftmost empty box: the row is complete once that box was its last one.
  const size_t box = row->shown;
  if (box < size) ++row->shown;
  row->opened = box + 1 >= size;
  commit(-kHintCost, true);
  return true;
}

void Round::rewardVideo() { commit(kVideoReward, false); }

bool Round::isAllFound() const {
  return std::all_of(rows.begin(), rows.end(), [](const Row& r) { return r.opened; });
}

bool Round::beginCompletion() {
  if (completing_ || !isAllFound()) return false;
  completing_ = true;
  return true;
}

std::vector<std::u32string> Round::finish() {
  std::vector<std::u32string> words;
  for (const auto& word : users) words.push_back(w_utils::convert_to_w(word));
  for (const auto& word : whites) words.push_back(w_utils::convert_to_w(word));
  std::stable_sort(words.begin(), words.end(),
                   [](const auto& a, const auto& b) { return a.size() < b.size(); });
  clearState();
  playing_ = false;
  return words;
}

std::vector<std::u32string> Round::tutorialWords() const {
  std::vector<std::u32string> words;
  for (const auto& word : level.keywords)
    if (!contains(users, w_utils::convert(word))) words.push_back(word);
  return words;
}

std::vector<size_t> Round::shuffleOrder(size_t count, uint32_t seed) {
  // The minimal-standard generator; seed 0 would stall it.
  std::minstd_rand gen(seed == 0 ? 1 : seed);
  std::vector<size_t> order(count);
  for (size_t i = 0; i < count; ++i) order[i] = i;
  for (size_t k = 0; count > 1 && k + 1 < count; ++k) {
    size_t j = std::uniform_int_distribution<size_t>(0, count - 1 - k)(gen);
    if (j != 0) std::swap(order[k], order[k + j]);
  }
  return order;
}

std::vector<size_t> Round::shuffle(uint32_t seed) {
  std::vector<size_t> order = shuffleOrder(letters.size(), seed);
  std::u32string before = std::move(letters);
  letters.clear();
  for (size_t from : order) letters += before[from];
  // The traced tiles move with their letters.
  std::vector<size_t> placeOf(order.size());
  for (size_t k = 0; k < order.size(); ++k) placeOf[order[k]] = k;
  for (size_t& tile : traced) tile = placeOf[tile];
  return order;
}

void Round::trace(std::vector<size_t> tiles) {
#ifndef NDEBUG
  for (size_t i = 0; i < tiles.size(); ++i) {
    assert(tiles[i] < letters.size() && "a traced tile beyond the wheel");
    assert(std::count(tiles.begin(), tiles.end(), tiles[i]) == 1 && "a tile traced twice");
  }
#endif
  traced = std::move(tiles);
}

std::u32string Round::tracedWord() const {
  std::u32string word;
  for (size_t tile : traced)
    if (tile < letters.size()) word += letters[tile];
  return word;
}

std::vector<std::u32string> Round::written() const {
  std::vector<std::u32string> out;
  for (size_t i = 0; i < rows.size(); ++i) out.push_back(level.keywords[i].substr(0, rows[i].shown));
  return out;
}

SavedLevel Round::state() const {
  std::vector<std::string> writtens;
  for (const auto& row : written()) writtens.push_back(w_utils::convert(row));
  return SavedLevel{level.levelId, std::move(writtens), whites, users};
}

std::string Round::savedState() const { return playing_ ? state().toJson() : std::string(); }

int32_t Round::reportedIndex() { return LevelLoader::storedCounter() - 1; }

void Round::save() { commit(0, true); }

// The store calls of the round, all here: the saved state read, written alone, written with the
// balance, written with a fresh level's counter, and emptied at the end of the level.

std::string Round::loadSavedData() { return engine::KeyValueStore::get().getString(stateKey(), "{}"); }

void Round::commit(int32_t coins, bool withState) {
  if (!withState || !playing_) {
    if (coins != 0) Player::getInstance()->changeCredit(coins);
    return;
  }
  checkInvariants();
  // One commit holds the state, a fresh level's counter (a stop between them would skip the level
  // for good) and the balance change; player.json follows it.
  state().save(stateKey(), startedCounter_, coins);
  startedCounter_ = 0;
}

void Round::clearState() { engine::KeyValueStore::get().setString(stateKey(), "{}"); }

void Round::checkInvariants() const {
#ifndef NDEBUG
  assert(rows.size() == level.keywords.size() && "the grid has another number of rows than the level");
  for (size_t i = 0; i < rows.size(); ++i) {
    assert(rows[i].shown <= level.keywords[i].size() && "a row shows more letters than its word has");
  }
  for (size_t i = 0; i < users.size(); ++i) {
    assert(rowOf(w_utils::convert_to_w(users[i])) >= 0 && "a found target word that is no target word");
    assert(std::count(users.begin(), users.end(), users[i]) == 1 && "a target word found twice");
  }
  for (const auto& word : whites) {
    assert(std::count(whites.begin(), whites.end(), word) == 1 && "an extra word found twice");
  }
#endif
}
