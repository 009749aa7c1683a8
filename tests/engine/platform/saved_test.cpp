// The save listener: every committed store change is reported once, after it is in the file, so a
// platform that copies the file then (the browser) copies the new value; reads report nothing.
#include "engine/platform/saved.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/key_value_store.h"
#include "tests/engine/platform/temp_dir.h"

using engine::KeyValueStore;
using engine::testing::TempDir;

namespace {

// Records, at each report, what a second connection to the same file reads under "k".
struct Listener {
  std::string path;
  std::vector<std::string> seen;
  explicit Listener(std::string file) : path(std::move(file)) {
    engine::saved::setListener([this] {
      KeyValueStore other;
      other.open(path);
      seen.push_back(other.has("k") ? other.getString("k", "<int>") : "<none>");
    });
  }
  ~Listener() { engine::saved::setListener(nullptr); }
};

TEST(SavedTest, EachCommittedChangeIsReportedOnceWithTheValueAlreadyInTheFile) {
  TempDir dir;
  KeyValueStore store;
  ASSERT_TRUE(store.open(dir / "store.sqlite"));
  Listener listener(dir / "store.sqlite");

  store.setString("k", "one");
  store.getString("k");
  store.has("k");
  store.setString("k", "two");
  store.setInt("other", 3);
  store.remove("k");

  EXPECT_EQ(listener.seen, (std::vector<std::string>{"one", "two", "two", "<none>"}));
}

TEST(SavedTest, AStoreWithoutAFileReportsNothing) {
  KeyValueStore store;  // never opened: values live in memory and there is nothing to copy
  Listener listener("/nonexistent/store.sqlite");
  store.setBool("k", true);
  store.remove("k");
  EXPECT_TRUE(listener.seen.empty());
}

TEST(SavedTest, AnEmptyListenerRemovesTheOldOne) {
  int calls = 0;
  engine::saved::setListener([&calls] { ++calls; });
  engine::saved::changed();
  engine::saved::setListener(nullptr);
  engine::saved::changed();
  EXPECT_EQ(calls, 1);
}

}  // namespace
