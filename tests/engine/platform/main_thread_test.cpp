// main_thread: order of posted work, posting from several threads, posting while draining.
#include "engine/platform/main_thread.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace mt = engine::main_thread;

namespace {

// Starts and ends each test with an empty queue, whatever another suite left behind.
class MainThread : public ::testing::Test {
 protected:
  void SetUp() override { mt::drain(); }
  void TearDown() override { mt::drain(); }
};

TEST_F(MainThread, DrainRunsInPostedOrder) {
  std::vector<int> ran;
  for (int i = 0; i < 10; ++i) mt::post([&ran, i] { ran.push_back(i); });
  EXPECT_EQ(mt::pending(), 10u);
  EXPECT_TRUE(ran.empty());
  mt::drain();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(mt::pending(), 0u);
  mt::drain();
  EXPECT_EQ(ran.size(), 10u);
}

TEST_F(MainThread, PostsFromFourThreadsAllRunInEachThreadsOrder) {
  constexpr int kThreads = 4, kEach = 1000;
  std::vector<std::pair<int, int>> ran;  // touched only by drain, on this thread
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&ran, t] {
      for (int i = 0; i < kEach; ++i) mt::post([&ran, t, i] { ran.emplace_back(t, i); });
    });
  // Drains while the threads post, as the frame loop would.
  while (ran.size() < size_t{kThreads * kEach}) {
    mt::drain();
    std::this_thread::yield();
  }
  for (auto& th : threads) th.join();

  ASSERT_EQ(ran.size(), size_t{kThreads * kEach});
  std::vector<int> next(kThreads, 0);
  for (auto [t, i] : ran) EXPECT_EQ(i, next[t]++) << "thread " << t;
}

TEST_F(MainThread, WorkPostedWhileDrainingWaitsForTheNextDrain) {
  std::vector<std::string> ran;
  mt::post([&] {
    ran.push_back("first");
    mt::post([&] { ran.push_back("posted by first"); });
  });
  mt::post([&] { ran.push_back("second"); });
  mt::drain();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(mt::pending(), 1u);
  mt::drain();
  EXPECT_EQ(ran.back(), "posted by first");
}

TEST_F(MainThread, EmptyFunctionsAreIgnored) {
  mt::post(nullptr);
  EXPECT_EQ(mt::pending(), 0u);
}

}  // namespace
