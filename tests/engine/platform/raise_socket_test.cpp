// The socket a second start of the game reaches the first one through: only a well-formed request
// is answered, the answer comes from the main thread, and the socket is the user's alone.
#include "engine/platform/desktop/raise_socket.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>

#include "engine/platform/main_thread.h"
#include "tests/engine/platform/temp_dir.h"

namespace {

namespace raise_socket = engine::raise_socket;
using raise_socket::Answer;

// The address of the socket in a folder.
sockaddr_un socketIn(const engine::testing::TempDir& dir) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::string path = dir / raise_socket::kFileName;
  std::memcpy(addr.sun_path, path.c_str(), path.size());
  return addr;
}

// Asks on another thread, as a second process would, while this one runs its main thread.
Answer askWhileRunning(const std::string& dir) {
  std::future<Answer> answer =
      std::async(std::launch::async, [dir] { return raise_socket::askToRaise(dir); });
  while (answer.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
    engine::main_thread::drain();
  return answer.get();
}

TEST(RaiseSocketTest, AStartIsAnsweredByTheCopyThatListensOnItsDataFolder) {
  engine::testing::TempDir dir;
  // A data folder deeper than a socket address can name is reached all the same.
  const std::string shallow = dir.path() + "/", deep = dir.path() + "/" + std::string(120, 'd') + "/";
  std::filesystem::create_directories(deep);
  for (const std::string& folder : {shallow, deep}) {
    EXPECT_EQ(raise_socket::askToRaise(folder), Answer::none) << "nobody listens yet";
    ASSERT_TRUE(raise_socket::listen(folder)) << folder.size();
    // The tests run without a window: the answer says so, and it came from the main thread.
    EXPECT_EQ(askWhileRunning(folder), Answer::noWindow) << folder.size();
  }
  struct stat st {};
  ASSERT_EQ(lstat((shallow + raise_socket::kFileName).c_str(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600U) << "only its user may connect";
}

TEST(RaiseSocketTest, ASocketLeftByACopyThatDiedIsReplacedAndAnythingElseOfItsNameIsLeftAlone) {
  engine::testing::TempDir stale, taken;
  // A socket file nobody listens on, as a killed copy leaves it.
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr = socketIn(stale);
  ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
  close(fd);
  EXPECT_EQ(raise_socket::askToRaise(stale.path() + "/"), Answer::none);
  ASSERT_TRUE(raise_socket::listen(stale.path() + "/"));
  EXPECT_EQ(askWhileRunning(stale.path() + "/"), Answer::noWindow);

  std::string file = taken.write(raise_socket::kFileName, "the player's own file");
  EXPECT_FALSE(raise_socket::listen(taken.path() + "/"));
  EXPECT_EQ(test_support::readWhole(file), "the player's own file");
}

TEST(RaiseSocketTest, AnythingButTheRequestIsClosedUnanswered) {
  engine::testing::TempDir dir;
  ASSERT_TRUE(raise_socket::listen(dir.path() + "/"));
  for (const char* text : {"raise it\n", "RAISE\n", "raised\n", "\n", "raise"}) {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr = socketIn(dir);
    ASSERT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(send(fd, text, std::strlen(text), MSG_NOSIGNAL), static_cast<ssize_t>(std::strlen(text)));
    shutdown(fd, SHUT_WR);  // a request without its line end ends here
    char reply[16];
    EXPECT_EQ(recv(fd, reply, sizeof reply, 0), 0) << text;
    close(fd);
    EXPECT_EQ(engine::main_thread::pending(), 0U) << text;
  }
}

}  // namespace
