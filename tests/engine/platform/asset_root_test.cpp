// asset_root: which folder a program reads its assets from, given where it runs and what it was
// built from; and the clear error when there is none.
#include "engine/platform/asset_root.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/platform/temp_dir.h"

namespace assets = engine::assets;
namespace fs = std::filesystem;
using engine::testing::TempDir;

namespace {

// A scratch disk with an installed tree, a source tree with its build tree, and a bare folder.
class AssetRoot : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* dir :
         {"usr/bin", "usr/share/morvil/res", "src/res", "src/build/app", "bare/bin", "named/res", "nores"})
      fs::create_directories(tmp_ / dir);
  }
  std::string at(const std::string& name) const { return tmp_ / name; }
  assets::Places places(const std::string& named, const std::string& program) const {
    return {.named = named.empty() ? "" : at(named),
            .programDir = at(program),
            .buildDir = at("src/build"),
            .sourceDir = at("src")};
  }
  TempDir tmp_;
};

TEST_F(AssetRoot, PicksTheFirstPlaceThatHoldsRes) {
  struct Case {
    const char *named, *program, *expected;
  } cases[] = {
      {"", "usr/bin", "usr/share/morvil"},  // installed: ../share/morvil beside the program
      {"named", "usr/bin", "named"},        // a named folder comes first
      {"named", "bare/bin", "named"},
      {"", "src/build/app", "src"},  // run from the build tree: the source tree
  };
  for (const Case& c : cases) {
    assets::Found found = assets::find(places(c.named, c.program));
    EXPECT_EQ(fs::path(found.root), fs::weakly_canonical(at(c.expected))) << c.named << " " << c.program;
    EXPECT_EQ(found.error, "");
  }
}

TEST_F(AssetRoot, InstalledTreeWinsOverTheSourceTreeInsideTheBuildTree) {
  // A build tree installed into itself (prefix inside the build folder) reads what it installed.
  fs::create_directories(tmp_ / "src/build/stage/bin");
  fs::create_directories(tmp_ / "src/build/stage/share/morvil/res");
  assets::Found found = assets::find(places("", "src/build/stage/bin"));
  EXPECT_EQ(fs::path(found.root), fs::weakly_canonical(at("src/build/stage/share/morvil")));
}

TEST_F(AssetRoot, MissingAssetsAreOneClearError) {
  // An installed copy never falls back to the source tree it was built from.
  assets::Found bare = assets::find(places("", "bare/bin"));
  EXPECT_EQ(bare.root, "");
  EXPECT_NE(bare.error.find("cannot find the game's assets"), std::string::npos) << bare.error;
  EXPECT_NE(bare.error.find(at("bare/share/morvil")), std::string::npos) << bare.error;
  EXPECT_NE(bare.error.find("--assets"), std::string::npos) << bare.error;

  assets::Found named = assets::find(places("nores", "usr/bin"));
  EXPECT_EQ(named.root, "");  // a named folder without res/ is refused, not passed over
  EXPECT_NE(named.error.find(at("nores")), std::string::npos) << named.error;

  fs::remove_all(tmp_ / "src/res");
  assets::Found build = assets::find(places("", "src/build/app"));
  EXPECT_EQ(build.root, "");
  EXPECT_NE(build.error.find(at("src")), std::string::npos) << build.error;
}

TEST_F(AssetRoot, SiblingFolderWithTheBuildTreesNameIsNotInside) {
  // "src/build-other" shares a prefix of letters with "src/build" but is not inside it.
  fs::create_directories(tmp_ / "src/build-other/app");
  EXPECT_EQ(assets::find(places("", "src/build-other/app")).root, "");
}

TEST(AssetRootProgram, IsTheFolderOfTheRunningTestProgram) {
  std::string dir = assets::programDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_TRUE(fs::exists(fs::path(dir) / "engine_tests"));
}

}  // namespace
