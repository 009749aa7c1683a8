// Deferred writes: one per key, in the order first asked for, writes asked for by a write, and
// writes that fail, tried once a flush until they succeed.
#include "engine/platform/deferred_write.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace deferred = engine::deferred_write;

TEST(DeferredWrite, TheLatestWriteOfAKeyRunsOnceInTheFirstPlace) {
  std::string done;
  deferred::request("a", [&] { done += "a1"; });
  deferred::request("b", [&] { done += "b"; });
  deferred::request("a", [&] { done += "a2"; });
  EXPECT_TRUE(deferred::pending("a"));
  EXPECT_EQ(done, "");
  deferred::flush();
  EXPECT_EQ(done, "a2b");
  EXPECT_FALSE(deferred::pending("a"));
  deferred::flush();
  EXPECT_EQ(done, "a2b");
}

TEST(DeferredWrite, AWriteAskedForByAWriteRunsInTheSameFlush) {
  std::string done;
  deferred::request("outer", [&] {
    done += "outer";
    deferred::request("inner", [&] { done += "inner"; });
  });
  deferred::flush();
  EXPECT_EQ(done, "outerinner");
  EXPECT_FALSE(deferred::pending("inner"));
}

// A full disk: the write fails, stays pending, and runs once in each later flush (once a frame)
// until it succeeds; a newer write under its key takes its place.
TEST(DeferredWrite, AFailedWriteIsTriedAgainInEachFlushUntilItSucceeds) {
  int tries = 0;
  bool diskFull = true;
  deferred::requestUntilDone("player.json", [&] {
    ++tries;
    return !diskFull;
  });
  deferred::flush();
  EXPECT_EQ(tries, 1);
  EXPECT_TRUE(deferred::pending("player.json"));
  deferred::flush();
  EXPECT_EQ(tries, 2);
  diskFull = false;
  deferred::flush();
  EXPECT_EQ(tries, 3);
  EXPECT_FALSE(deferred::pending("player.json"));
  deferred::flush();
  EXPECT_EQ(tries, 3);

  std::string done;
  deferred::requestUntilDone("store", [&] {
    done += "old";
    return false;
  });
  deferred::flush();
  deferred::requestUntilDone("store", [&] {
    done += "new";
    return true;
  });
  deferred::flush();
  deferred::flush();
  EXPECT_EQ(done, "oldnew");
}

}  // namespace
