// The game's own files in the writable directory, and shipped assets read through the search
// paths, where a name that could leave the asset folders is refused.
#include "Utils/FileOperation.h"

#include <gtest/gtest.h>

#include "Utils/rwfile.h"
#include "data_env.h"

namespace morvil::testing {
namespace {

class FileOperationTest : public DataTest {};

TEST_F(FileOperationTest, OwnFilesLiveInTheWritableDirectory) {
  FileOperation::writeToFile("a.json", "{\"x\": 1}", true);
  FileOperation::writeToFile("b.txt", "plain", false);
  EXPECT_EQ(readWhole(dataFile("a.json")), rwfile::encryptDecrypt("{\"x\": 1}"));
  EXPECT_EQ(readWhole(dataFile("b.txt")), "plain");
  EXPECT_EQ(FileOperation::readFromFile("a.json", true), "{\"x\": 1}");
  EXPECT_EQ(FileOperation::readFromFile("b.txt", false), "plain");
  EXPECT_EQ(FileOperation::readFromFile("missing.json", true), "");
  EXPECT_EQ(FileOperation::readFromFile("missing.json", false), "");
}

TEST_F(FileOperationTest, BundledFileComesFromTheSearchPaths) {
  writeAsset("levels/en/easy/level_820.json", "{}");
  EXPECT_EQ(FileOperation::readBundledFile("levels/en/easy/level_820.json"), "{}");
  EXPECT_EQ(FileOperation::readBundledFile("levels/en/easy/level_821.json"), "");
  EXPECT_EQ(FileOperation::readBundledFile(""), "");
  EXPECT_EQ(FileOperation::readBundledFile("levels/en"), "");  // a folder
}

TEST_F(FileOperationTest, NamesThatCouldLeaveTheAssetsReadEmptyAndAreLogged) {
  writeWhole(root / "outside.txt", "secret");  // beside res/, not in a search path
  writeAsset("levels/inside.txt", "fine");
  std::string absolute = (root / "outside.txt").string();
  const std::string refused[] = {absolute,
                                 "../outside.txt",
                                 "levels/../../outside.txt",
                                 "levels/..",
                                 "..",
                                 std::string("levels/inside.txt\0/../x", 23)};
  for (const std::string& name : refused) {
    SCOPED_TRACE(name);
    logs.clear();
    EXPECT_EQ(FileOperation::readBundledFile(name), "");
    EXPECT_TRUE(logged("files: refused asset name"));
  }
  // Dots inside a segment are ordinary names.
  writeAsset("levels/..x/a..b.txt", "dots");
  EXPECT_EQ(FileOperation::readBundledFile("levels/..x/a..b.txt"), "dots");
  EXPECT_EQ(FileOperation::readBundledFile("levels/./inside.txt"), "fine");
}

}  // namespace
}  // namespace morvil::testing
