// Assets on demand on the desktop: a file under the asset root answers at once, a missing one
// cannot be had (and says so); the test fetcher stands in for the browser's download.
#include "engine/platform/asset_fetch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "tests/engine/platform/temp_dir.h"

namespace {

using engine::Files;
namespace asset_fetch = engine::asset_fetch;

// Points the global file root at a temporary folder and asks for assets by path, checking the
// answer, the log lines and what is passed to the fetcher. A file on hand is answered directly;
// anything else goes to the test fetcher if one is set, or else is answered false. The asset root,
// log output and fetcher are process-wide, so TearDown puts each of them back.
class AssetFetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = Files::get().getAssetRoot();
    Files::get().setAssetRoot(dir_.path());
    // The sink writes into this fixture, so it has to be removed before the fixture is destroyed.
    sink_ = engine::addLogSink([this](const std::string& line) { logs_.push_back(line); });
    engine::setLogToStderr(false);
  }
  void TearDown() override {
    engine::setLogToStderr(true);
    engine::removeLogSink(sink_);
    // Done here as well as in the test, because the fetcher holds a reference to a local of that
    // test and must not outlive it if the test ends early.
    asset_fetch::setFetcherForTests(nullptr);
    Files::get().setAssetRoot(root_);
  }

  // The answer of a request, if it came before request returned.
  static std::optional<bool> ask(const std::string& path) {
    // Starts empty, so no answer at all can be told from an answer of false.
    std::optional<bool> answer;
    // The callback writes to a local, so ask suits only requests that are answered before request
    // returns.
    asset_fetch::request(path, [&answer](bool readable) { answer = readable; });
    return answer;
  }

  engine::testing::TempDir dir_;
  std::string root_;
  int sink_ = 0;
  std::vector<std::string> logs_;
};

TEST_F(AssetFetchTest, AFileOnHandAnswersAtOnceAndAMissingOneCannotBeHad) {
  dir_.write("res/meanings_en.txt", "cat\tn\tfeline\n");
  EXPECT_EQ(ask("res/meanings_en.txt"), std::optional<bool>(true));
  EXPECT_EQ(ask("res/meanings_tr.txt"), std::optional<bool>(false));
  // Exactly one line: the file that was found logged nothing. This is checked before the folder is
  // asked for, so that request can't affect it.
  EXPECT_EQ(logs_, std::vector<std::string>{"assets: res/meanings_tr.txt is missing"});
  EXPECT_EQ(ask("res"), std::optional<bool>(false)) << "a folder is no asset";
  Files::get().setAssetRoot(dir_.path() + "/");
  EXPECT_EQ(ask("res/meanings_en.txt"), std::optional<bool>(true)) << "a root given with its slash";
}

TEST_F(AssetFetchTest, OnlyWhatIsNotOnHandGoesToTheFetcher) {
  std::vector<std::string> fetched;
  // The fetcher says true without writing a file, so a true for a missing path can only have come
  // from it.
  asset_fetch::setFetcherForTests([&fetched](const std::string& path, asset_fetch::Done done) {
    fetched.push_back(path);
    done(true);
  });
  dir_.write("res/words_en.txt", "cat\n");
  EXPECT_EQ(ask("res/words_en.txt"), std::optional<bool>(true));
  EXPECT_EQ(ask("res/meanings_en.txt"), std::optional<bool>(true));
  EXPECT_EQ(fetched, std::vector<std::string>{"res/meanings_en.txt"});
  asset_fetch::setFetcherForTests(nullptr);
  // The same path that was just answered true is false again: the fetcher's answer was not
  // remembered, and the file is still not there.
  EXPECT_EQ(ask("res/meanings_en.txt"), std::optional<bool>(false)) << "the platform's own answer again";
}

}  // namespace
