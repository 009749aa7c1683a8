// Kills a child process at random moments while it rewrites "player.json" in a loop: the file
// must always hold either the balance before or the balance after a write, never a torn mix.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "Utils/Player.h"
#include "Utils/rwfile.h"
#include "data_env.h"

namespace morvil::testing {
namespace {

constexpr int kRounds = 300;
const std::string kLow = "{\n    \"credit\": 1000\n}";
const std::string kHigh = "{\n    \"credit\": 2000000\n}";

// Child: alternates the balance between 1000 and 2000000 until killed; the first byte on the
// pipe tells the parent that writing has begun.
[[noreturn]] void rewriteForever(int readyFd) {
  Player* player = Player::getInstance();
  player->changeCredit(1000 - player->credit);
  char ready = 1;
  if (::write(readyFd, &ready, 1) != 1) _exit(2);
  for (int i = 0;; ++i) player->changeCredit(i % 2 == 0 ? 1999000 : -1999000);
}

class PlayerCrashTest : public DataTest {};

TEST_F(PlayerCrashTest, KilledWriterLeavesOldOrNewBalance) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayUs(0, 3000);
  int seenLow = 0, seenHigh = 0;
  for (int round = 0; round < kRounds; ++round) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      rewriteForever(pipeFds[1]);
    }
    ::close(pipeFds[1]);
    char ready = 0;
    ASSERT_EQ(::read(pipeFds[0], &ready, 1), 1);
    ::close(pipeFds[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

    std::string text = rwfile::readFileEncrypt(dataFile("player.json").string());
    ASSERT_TRUE(text == kLow || text == kHigh) << "round " << round << ": " << text;
    (text == kLow ? seenLow : seenHigh)++;
  }
  // Both balances turning up shows the kills landed while writes were going on.
  EXPECT_GT(seenLow, 0);
  EXPECT_GT(seenHigh, 0);
  Player::resetForTests();
  EXPECT_TRUE(Player::getInstance()->credit == 1000 || Player::getInstance()->credit == 2000000);
}

}  // namespace
}  // namespace morvil::testing
