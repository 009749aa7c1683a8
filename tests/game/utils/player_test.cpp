// The coin balance: its default, changes and their limits, the exact file it writes, and the
// balance read back from files of every shape, garbage included.
#include "Utils/Player.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <random>
#include <vector>

#include "Utils/rwfile.h"
#include "data_env.h"
#include "engine/platform/deferred_write.h"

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

namespace morvil::testing {
namespace {

std::string fileText(int32_t credit) { return "{\n    \"credit\": " + std::to_string(credit) + "\n}"; }

class PlayerSaveTest : public PlayerTest {
 protected:
  std::string onDisk() { return rwfile::encryptDecrypt(readWhole(dataFile("player.json"))); }
  // What a new process would find.
  int32_t restart() {
    Player::resetForTests();
    return Player::getInstance()->credit;
  }
  // The end of a frame, where failed writes are tried again.
  static void nextFrame() { engine::deferred_write::flush(); }
  engine::KeyValueStore& store = engine::KeyValueStore::get();
};

// Bought coins while player.json cannot be replaced: the store's note keeps them, the next frame
// after the fault is gone writes them, and a start before that completes them.
TEST_F(PlayerSaveTest, ABalanceTheFileCannotTakeIsKeptAndWrittenWhenItCan) {
  fs::create_directories(dataFile("player.json.tmp"));
  Player::getInstance()->changeCredit(500);
  EXPECT_EQ(Player::getInstance()->credit, 625);
  EXPECT_FALSE(fs::exists(dataFile("player.json")));
  nextFrame();  // still refused: tried again later
  EXPECT_EQ(restart(), 625) << "a start with the fault still there";
  fs::remove(dataFile("player.json.tmp"));

  Player::getInstance()->changeCredit(0);
  fs::create_directories(dataFile("player.json.tmp"));
  Player::getInstance()->changeCredit(1);
  fs::remove(dataFile("player.json.tmp"));
  nextFrame();
  EXPECT_EQ(onDisk(), fileText(626));
  EXPECT_FALSE(store.has("PlayerPendingCredit"));
  EXPECT_EQ(restart(), 626);
}

// A word while the file is blocked leaves a note; a purchase then writes the file. Neither the
// note of the word nor an older note found beside a newer file may take the bought coins back.
TEST_F(PlayerSaveTest, ANoteNeverReplacesABalanceWrittenAfterIt) {
  fs::create_directories(dataFile("player.json.tmp"));
  Player::getInstance()->changeCredit(1, [&] { store.setString("gameDataEN_new", "word"); });
  fs::remove(dataFile("player.json.tmp"));
  Player::getInstance()->changeCredit(500);
  EXPECT_EQ(onDisk(), fileText(626));
  EXPECT_EQ(restart(), 626);

  // A note left by a change whose file write happened, but whose note could not be removed.
  store.setInt("PlayerPendingCredit", 126);
  store.setInt("PlayerPendingBase", 125);
  EXPECT_EQ(restart(), 626);
  EXPECT_FALSE(store.has("PlayerPendingCredit"));
  // The same note beside the file it was based on is a change stopped before its write.
  rwfile::writeFileEncrypt(dataFile("player.json").string(), fileText(125));
  store.setInt("PlayerPendingCredit", 126);
  store.setInt("PlayerPendingBase", 125);
  EXPECT_EQ(restart(), 126);
  EXPECT_EQ(onDisk(), fileText(126));
}

// As after one run with sudo: player.json belongs to root and this run is the player's. The game
// says so, shows its default, never writes over the file, and keeps this run's changes as a sum
// that is added once the file can be read.
TEST_F(PlayerSaveTest, AFileThatCannotBeReadIsNeverWrittenOver) {
  rwfile::writeFileEncrypt(dataFile("player.json").string(), fileText(5125));
  const passwd* nobody = getpwnam("nobody");
  bool asRoot = geteuid() == 0;
  if (asRoot && !nobody) GTEST_SKIP() << "no user to run as";
  chmod(dataFile("player.json").c_str(), 0);
  for (const fs::path& p : {root, root / "data"}) chmod(p.c_str(), 0777);
  chmod((root / "store.sqlite").c_str(), 0666);
  engine::KeyValueStore::get().close();
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (asRoot && setuid(nobody->pw_uid) != 0) _exit(2);
    engine::KeyValueStore::get().open((root / "store.sqlite").string());
    Player::resetForTests();
    Player* player = Player::getInstance();
    bool ok = player->isFileUnreadable() && player->credit == 125;
    player->changeCredit(1, [] { engine::KeyValueStore::get().setString("gameDataEN_new", "word"); });
    player->changeCredit(500);
    engine::deferred_write::flush();
    ok = ok && player->credit == 626 && logged("player: cannot read ");
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  chmod(dataFile("player.json").c_str(), 0600);
  EXPECT_EQ(onDisk(), fileText(5125)) << "the unreadable file was written over";
  ASSERT_TRUE(openStore());
  EXPECT_EQ(restart(), 5626) << "the changes made while it could not be read";
  EXPECT_EQ(onDisk(), fileText(5626));
  EXPECT_EQ(restart(), 5626);
}

// Coins and found words are saved together or neither is. A busy store takes both on a later
// frame (the file keeps the balance without them until then); a store that cannot be written
// keeps neither, while a purchase, which needs no store, is still saved.
TEST_F(PlayerSaveTest, CoinsAndTheirWordsAreSavedTogetherOrNotAtAll) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((root / "store.sqlite").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  Player::getInstance()->changeCredit(1, [&] { store.setString("gameDataEN_new", "word"); });
  Player::getInstance()->changeCredit(500);
  EXPECT_EQ(Player::getInstance()->credit, 626);
  EXPECT_EQ(onDisk(), fileText(625)) << "the word's coin went to the file before the word";
  nextFrame();
  EXPECT_EQ(onDisk(), fileText(625));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  nextFrame();
  EXPECT_EQ(onDisk(), fileText(626));
  EXPECT_EQ(restart(), 626);
  EXPECT_EQ(store.getString("gameDataEN_new"), "word");

  engine::KeyValueStore::get().close();  // from here on nothing reaches the store
  Player::getInstance()->changeCredit(1, [&] { store.setString("gameDataEN_new", "word 2"); });
  Player::getInstance()->changeCredit(500);
  EXPECT_EQ(Player::getInstance()->credit, 1127);
  nextFrame();
  EXPECT_EQ(onDisk(), fileText(1126));
}

}  // namespace
}  // namespace morvil::testing
