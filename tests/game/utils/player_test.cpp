// The coin balance: its default, changes and their limits, the exact file it writes, and the
// balance read back from files of every shape, garbage included.
#include "Utils/Player.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "Utils/rwfile.h"
#include "data_env.h"

namespace morvil::testing {
namespace {

using namespace std::string_literals;

class PlayerTest : public DataTest {
 protected:
  // Stores text as the scrambled player file and reloads the record from it.
  int32_t creditFromFile(const std::string& text) {
    rwfile::writeFileEncrypt(dataFile("player.json").string(), text);
    Player::resetForTests();
    return Player::getInstance()->credit;
  }
};

TEST_F(PlayerTest, FreshInstallHasDefaultBalanceAndNoFile) {
  EXPECT_EQ(Player::getInstance()->credit, 125);
  EXPECT_FALSE(fs::exists(dataFile("player.json")));
  Player::resetForTests();
  EXPECT_EQ(Player::getInstance()->credit, 125);
}

TEST_F(PlayerTest, ChangeWritesTheExactScrambledLayout) {
  Player::getInstance()->changeCredit(1);
  EXPECT_EQ(Player::getInstance()->credit, 126);
  std::string stored = readWhole(dataFile("player.json"));
  EXPECT_EQ(rwfile::encryptDecrypt(stored), "{\n    \"credit\": 126\n}");
  Player::resetForTests();
  EXPECT_EQ(Player::getInstance()->credit, 126);
}

TEST_F(PlayerTest, SpendingBelowZeroStopsAtZeroAndTellsTheListener) {
  Player* player = Player::getInstance();
  player->changeCredit(30 - player->credit);
  std::vector<int32_t> told;
  player->onCreditChanged = [&](int32_t credit) { told.push_back(credit); };
  player->changeCredit(-50);
  EXPECT_EQ(player->credit, 0);
  EXPECT_EQ(told, std::vector<int32_t>{0});
}

TEST_F(PlayerTest, BalanceSaturatesAtTheIntegerLimit) {
  Player* player = Player::getInstance();
  player->changeCredit(INT32_MAX - 10 - player->credit);
  player->changeCredit(50);
  EXPECT_EQ(player->credit, INT32_MAX);
  player->changeCredit(INT32_MAX);
  EXPECT_EQ(player->credit, INT32_MAX);
  player->changeCredit(INT32_MIN);
  EXPECT_EQ(player->credit, 0);
  player->changeCredit(INT32_MIN);
  EXPECT_EQ(player->credit, 0);
}

TEST_F(PlayerTest, ChangeWithoutListenerStillSaves) {
  Player::getInstance()->changeCredit(-25);
  Player::resetForTests();
  EXPECT_EQ(Player::getInstance()->credit, 100);
}

TEST_F(PlayerTest, UnwritableFileKeepsTheBalanceInMemory) {
  fs::create_directories(dataFile("player.json.tmp"));
  Player::getInstance()->changeCredit(5);
  EXPECT_EQ(Player::getInstance()->credit, 130);
  EXPECT_FALSE(fs::exists(dataFile("player.json")));
}

TEST_F(PlayerTest, FolderInPlaceOfTheFileGivesTheDefault) {
  fs::create_directories(dataFile("player.json"));
  Player::resetForTests();
  EXPECT_EQ(Player::getInstance()->credit, 125);
  Player::getInstance()->changeCredit(1);
  EXPECT_EQ(Player::getInstance()->credit, 126);
}

TEST_F(PlayerTest, BalanceReadFromFilesOfEveryShape) {
  struct Case {
    std::string text;
    int32_t credit;
  };
  const Case cases[] = {
      {"", 125},                                // empty
      {"{}", 125},                              // too short to hold a balance
      {"{\"c\":}", 0},                          // six bytes that do not parse
      {"{ \"coins\": 5 }", 0},                  // no "credit"
      {"{\"credit\": 42}", 42},                 // any valid layout
      {"{\"credit\": 7, \"credit\": 9}", 7},    // the first of two
      {"{\"credit\": -40}", 0},                 // negative
      {"{\"credit\": 5000000000}", INT32_MAX},  // past 32 bits
      {"{\"credit\": 18446744073709551615}", INT32_MAX},
      {"{\"credit\": \"300\"}", 0},  // not a number
      {"{\"credit\": 12.5}", 0},     // not an integer
      {"{\"credit\": true}", 0},
      {"[1, 2, 3, 4]", 0},                    // not an object
      {"{\"credit\": 10} trailing", 0},       // text after the object
      {"\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, 0},  // binary garbage
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(creditFromFile(c.text), c.credit);
  }
}

TEST_F(PlayerTest, RandomBytesNeverCrashAndGiveAValidBalance) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  for (int round = 0; round < 500; ++round) {
    std::string bytes(random() % 64, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    if (round % 2) bytes = "{\"credit\": " + bytes;
    int32_t credit = creditFromFile(bytes);
    EXPECT_GE(credit, 0);
  }
}

}  // namespace
}  // namespace morvil::testing

namespace morvil::testing {
namespace {

// A change stopped after its store commit but before "player.json" was written: the next start
// finishes it, once; without store sets, nothing is noted in the store.
TEST_F(PlayerTest, AChangeStoppedBeforeTheFileIsFinishedAtTheNextStart) {
  engine::KeyValueStore& store = engine::KeyValueStore::get();
  Player::getInstance()->changeCredit(10, [&] { store.setString("level", "saved"); });
  EXPECT_EQ(Player::getInstance()->credit, 135);
  EXPECT_FALSE(store.has("PlayerPendingCredit"));
  EXPECT_EQ(store.getString("level"), "saved");

  store.setInt("PlayerPendingCredit", 85);  // what a stop after the commit leaves
  Player::resetForTests();
  EXPECT_EQ(Player::getInstance()->credit, 85);
  EXPECT_FALSE(store.has("PlayerPendingCredit"));
  EXPECT_EQ(rwfile::encryptDecrypt(readWhole(dataFile("player.json"))), "{\n    \"credit\": 85\n}");
  Player::resetForTests();
  EXPECT_EQ(Player::getInstance()->credit, 85);
}

}  // namespace
}  // namespace morvil::testing
