// The rules of the level in play without a scene: the word rule as a table (state, traced word →
// reaction, coins, saved state), hints, completion, the wheel's order and traced tiles, the end of
// a round, the level counter every screen reads, and the checks that stop a broken round in debug
// builds.
#include "play/Round.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "Utils/FileOperation.h"
#include "Utils/LevelLoader.h"
#include "Utils/SavedLevel.h"
#include "engine/platform/key_value_store.h"
#include "tests/game/utils/data_env.h"

namespace {

using Kind = Round::Kind;
using Reaction = Round::Reaction;

// SetUp() writes this asset and saved() puts the same path into the state, so a resumed round
// points at a level file that exists.
constexpr const char* kLevel = "levels/en/easy/level_820.json";
// resumed() writes under this key and stored() reads it back, so it has to be the key the round
// itself saves to; otherwise the checks on saved text would see only what resumed() put there.
constexpr const char* kStateKey = "gameDataEN_new";

// The state of a round as it is saved: shown row prefixes, extra words and target words found.
struct State {
  // writtens has one entry per target word in row order, "" for a row with nothing shown. A word
  // completed by hints stands in writtens but not in users, which is why tracing it later still
  // pays.
  std::vector<std::string> writtens, whites, users;
};

// Expected text goes through the same serialiser as the game, so tests compare whole strings. The
// order inside each list therefore matters: {"HAT", "THAT"} and {"THAT", "HAT"} are different
// states.
std::string saved(const State& s) { return SavedLevel{kLevel, s.writtens, s.whites, s.users}.toJson(); }

class RoundTest : public morvil::testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // "th" and "t" are left out on purpose of the table below, which needs a longer and a
    // one-letter entry that are no words.
    writeAsset("words_en.txt", "hat\nthat\nat\nah\nha\ntat\na\n");
    // The whitelist names only "at", yet the table expects HA and A to count as extra words too:
    // those come from the word list above.
    writeAsset(kLevel, R"({"keywords": ["hat", "that"], "whitelist": ["at"]})");
    // Loading has to follow the writing of words_en.txt, so that the rounds judge by this list.
    w_utils::load_words();
  }

  // A round resumed from state (the level was started before: its counter is 1, its changed-level
  // mark set), with its saved state written once.
  static Round resumed(const State& state) {
    engine::KeyValueStore& store = engine::KeyValueStore::get();
    store.setString(kStateKey, saved(state));
    store.setInt("lastLevelEN", 1);
    store.setBool("820LEVEL", true);
    Round round;
    // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile in a
    // function that returns a Round.
    EXPECT_EQ(round.choose(), Round::Start::resumed);
    round.open();
    round.save();
    return round;
  }
  // changeCredit() takes a difference, so the wanted balance is turned into one: with 126 in hand,
  // setCredit(125) passes -1.
  static void setCredit(int v) { Player::getInstance()->changeCredit(v - credit()); }
  static int credit() { return Player::getInstance()->credit; }
  static std::string stored() { return engine::KeyValueStore::get().getString(kStateKey, "<none>"); }
};

TEST_F(RoundTest, TheWordRule) {
  const State fresh{{"", ""}, {}, {}};
  struct Row {
    const char* name;
    State before;
    std::u32string word;
    Kind kind;
    Reaction reaction;
    int coins;
    bool saves;  // false: the saved state is not written again
    // Compared only when saves is true; rows that save nothing leave it empty.
    State after;
  } rows[] = {
      {"a new target word",
       fresh,
       U"HAT",
       Kind::target,
       Reaction::positive,
       1,
       true,
       {{"HAT", ""}, {}, {"HAT"}}},
      {"a target word found before",
       {{"HAT", ""}, {}, {"HAT"}},
       U"HAT",
       Kind::target,
       Reaction::neutral,
       0,
       false,
       {}},
      {"a target word shown by hints pays when traced",
       {{"HAT", "T"}, {}, {}},
       U"HAT",
       Kind::target,
       Reaction::positive,
       1,
       true,
       {{"HAT", "T"}, {}, {"HAT"}}},
      {"the last target word",
       {{"HAT", "TH"}, {"AT"}, {"HAT"}},
       U"THAT",
       Kind::target,
       Reaction::positive,
       1,
       true,
       {{"HAT", "THAT"}, {"AT"}, {"HAT", "THAT"}}},
      {"a new extra word", fresh, U"AT", Kind::extra, Reaction::positive, 1, true, {{"", ""}, {"AT"}, {}}},
      {"an extra word found before",
       {{"", ""}, {"AT", "HA"}, {}},
       U"HA",
       Kind::extra,
       Reaction::neutral,
       0,
       false,
       {}},
      {"a one-letter word of the list",
       fresh,
       U"A",
       Kind::extra,
       Reaction::positive,
       1,
       true,
       {{"", ""}, {"A"}, {}}},
      {"not a word", fresh, U"TH", Kind::other, Reaction::negative, 0, false, {}},
      {"one letter that is no word", fresh, U"T", Kind::other, Reaction::none, 0, false, {}},
      {"nothing traced", fresh, U"", Kind::other, Reaction::none, 0, false, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Reset for each row, because a row that pays leaves 126 behind for the next one.
    setCredit(125);
    Round round = resumed(row.before);
    // Taken after resumed() has saved once, so it is the round's own text and any difference
    // afterwards comes from enter().
    const std::string before = stored();
    const Round::Verdict verdict = round.enter(row.word);
    EXPECT_EQ(verdict.kind, row.kind);
    EXPECT_EQ(verdict.reaction, row.reaction);
    EXPECT_EQ(verdict.coins, row.coins);
    EXPECT_EQ(credit(), 125 + row.coins);
    EXPECT_EQ(stored(), row.saves ? saved(row.after) : before);
    // The balance and the state that earned it are written together.
    EXPECT_EQ(Player::creditFromText(FileOperation::readFromFile("player.json", true)), 125 + row.coins);
  }
}

TEST_F(RoundTest, JudgingChangesNothing) {
  Round round = resumed({{"", ""}, {}, {}});
  const std::string before = stored();
  // One word of each kind: target, extra and no word. Through enter(), the first two would each
  // pay a coin and save.
  for (const std::u32string word : {U"HAT", U"AT", U"TH"}) round.judge(word);
  EXPECT_TRUE(round.users.empty() && round.whites.empty());
  EXPECT_EQ(round.written(), (std::vector<std::u32string>{U"", U""}));
  EXPECT_EQ(stored(), before);
  // No setCredit() here: 125 is the balance the player has after SetUp().
  EXPECT_EQ(credit(), 125);
}

TEST_F(RoundTest, HintsOpenTheFirstIncompleteRowLetterByLetterForFifty) {
  // 50 is exactly the price and 49 one short of it. The rows with 100 finish the first row, skip a
  // full first row, and find nothing left to open, where the purchase is refused although the
  // money is there.
  struct Row {
    int credit;
    State before;
    bool bought;
    std::vector<std::u32string> written;
    bool complete;
  } rows[] = {
      {50, {{"", ""}, {}, {}}, true, {U"H", U""}, false},
      {49, {{"", ""}, {}, {}}, false, {U"", U""}, false},
      {100, {{"HA", "THAT"}, {}, {}}, true, {U"HAT", U"THAT"}, true},
      {100, {{"HAT", "THA"}, {}, {}}, true, {U"HAT", U"THAT"}, true},
      {100, {{"HAT", "THAT"}, {}, {}}, false, {U"HAT", U"THAT"}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.credit);
    setCredit(row.credit);
    Round round = resumed(row.before);
    // Asked before buying and expected to be free: if it charged as well, the balance below would
    // be off by another 50.
    EXPECT_EQ(round.canBuyHint(), row.bought);
    EXPECT_EQ(round.buyHint(), row.bought);
    EXPECT_EQ(credit(), row.credit - (row.bought ? 50 : 0));
    EXPECT_EQ(round.written(), row.written);
    EXPECT_EQ(round.isAllFound(), row.complete);
    // A hint changes only the shown prefixes. whites and users are expected as they were, so a
    // word finished by hints is not recorded as found.
    if (row.bought) {
      EXPECT_EQ(stored(), saved({{w_utils::convert(row.written[0]), w_utils::convert(row.written[1])},
                                 row.before.whites,
                                 row.before.users}));
    }
  }
}

TEST_F(RoundTest, TheLevelCompletesOnceAndEndsWithTheWordsShortestFirst) {
  Round round = resumed({{"", ""}, {}, {}});
  EXPECT_FALSE(round.beginCompletion());
  round.enter(U"THAT");
  round.enter(U"AT");
  round.enter(U"HAT");
  EXPECT_TRUE(round.isAllFound());
  EXPECT_TRUE(round.beginCompletion());
  round.enter(U"HAT");
  EXPECT_FALSE(round.beginCompletion()) << "a repeated find does not start a second wait";
  EXPECT_TRUE(round.isCompleting());
  // The result holds the extra word AT beside the targets and is ordered by length, not by the
  // order of entry, which was THAT, AT, HAT.
  EXPECT_EQ(round.finish(), (std::vector<std::u32string>{U"AT", U"HAT", U"THAT"}));
  EXPECT_EQ(stored(), "{}");
  EXPECT_FALSE(round.isPlaying());
}

TEST_F(RoundTest, AFreshLevelStoresItsCounterWithItsFirstState) {
  // A counter of 0 and no saved state are what make choose() answer fresh.
  engine::KeyValueStore::get().setInt("lastLevelEN", 0);
  Round round;
  ASSERT_EQ(round.choose(), Round::Start::fresh);
  EXPECT_EQ(LevelLoader::storedCounter(), 0) << "nothing stored before the first save";
  round.open();
  // The open round already counts as level 1 while the store still holds 0; save() brings the two
  // together.
  EXPECT_EQ(round.currentLevel, 1);
  EXPECT_EQ(round.totalLevels, 600);
  round.save();
  EXPECT_EQ(LevelLoader::storedCounter(), 1);
  EXPECT_EQ(stored(), saved({{"", ""}, {}, {}}));
  EXPECT_EQ(Round::reportedIndex(), 0);
}

// THAT holds two Ts, so tiles have to be told apart by index and not by letter.
TEST_F(RoundTest, ShufflesKeepTheLettersAndTheTracedTilesFollowThem) {
  Round round = resumed({{"", ""}, {}, {}});
  ASSERT_EQ(round.letters, U"THAT");
  round.trace({1, 2});  // H, A
  for (uint32_t seed : {1u, 7u, 123456u, 4000000000u}) {
    SCOPED_TRACE(seed);
    const std::u32string before = round.letters;
    // order[k] is the old index of the tile now at k. For example {2, 0, 3, 1} turns THAT into
    // ATTH, and the traced tiles 1, 2 become 3, 0, which still spell HA. Each seed shuffles the
    // result of the one before.
    const std::vector<size_t> order = round.shuffle(seed);
    std::vector<size_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    // Every index occurs exactly once, so no tile is lost or doubled.
    EXPECT_EQ(sorted, (std::vector<size_t>{0, 1, 2, 3}));
    for (size_t k = 0; k < order.size(); ++k) EXPECT_EQ(round.letters[k], before[order[k]]);
    EXPECT_EQ(round.tracedWord(), U"HA");
    EXPECT_EQ(Round::shuffleOrder(4, seed), order) << "a seed always gives the same order";
  }
}

TEST_F(RoundTest, EveryReaderOfTheLevelCounterGetsTheSameClampedValue) {
  engine::KeyValueStore& store = engine::KeyValueStore::get();
  for (int stored : {0, 1, 10, 599, -1, -10, INT_MIN}) {
    SCOPED_TRACE(stored);
    // Both counters get the same number, so readers that go by the current language and those that
    // pass a language index must agree.
    store.setInt("lastLevelEN", stored);
    store.setInt("lastLevel", stored);
    const int expected = std::max(0, stored);
    EXPECT_EQ(LevelLoader::storedCounter(), expected);
    EXPECT_EQ(LevelLoader::storedCounter(0), expected);
    EXPECT_EQ(LevelLoader::storedCounter(1), expected);
    EXPECT_EQ(LevelLoader().currentlyPlayedLevel(), expected);
    EXPECT_EQ(Localization::getInstance()->getCurrentLevelsOfLanguages().at(1).first, expected);
    // The reported index counts from 0: a counter of 10 gives 9, and 0 gives -1. Clamping has to
    // come first, since INT_MIN - 1 would overflow.
    EXPECT_EQ(Round::reportedIndex(), expected - 1);
  }
  // A counter that is missing reads as 0.
  store.remove("lastLevel");
  EXPECT_EQ(LevelLoader::storedCounter(1), 0);
}

#ifndef NDEBUG
// Compiled only without NDEBUG, because the checks it provokes exist only in debug builds. Each
// block runs in a child process, so the test itself survives the abort.
TEST_F(RoundTest, ABrokenRoundStopsADebugBuildBeforeItIsSaved) {
  // In this style the child starts the test binary afresh instead of going on from a fork, which
  // matters when other threads may be running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // settle() is handed a made-up verdict that calls TH a target word, and must refuse it.
  EXPECT_DEATH(
      {
        Round round = resumed({{"", ""}, {}, {}});
        round.settle(U"TH", {Kind::target, Reaction::positive, 1});
      },
      "no target word");
  EXPECT_DEATH(
      {
        Round round = resumed({{"", ""}, {}, {}});
        round.trace({0, 0});
      },
      "traced twice");
  // HA is a valid extra word but no target, so having it in users breaks the round; save() has to
  // stop at it.
  EXPECT_DEATH(
      {
        Round round = resumed({{"", ""}, {}, {}});
        round.users.push_back("HA");
        round.save();
      },
      "no target word");
}
#endif

}  // namespace
