// Deferred writes: one per key, in the order first asked for, and writes asked for by a write.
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

}  // namespace
