// Golden test of `morvil-levels generate`: run on the committed inputs, it reproduces the shipped
// level files and Classes/Utils/level_ids_data.cpp byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <unistd.h>

#include "generator.h"
#include "text.h"

namespace fs = std::filesystem;

namespace {

// Generates into a temporary folder seeded with copies of the word lists, then compares the result
// with the source tree. The id table comes first, then each generated level against its shipped
// twin, and last the two file counts, which catch a shipped file that the generator does not make.
const std::string kSource = MORVIL_SOURCE_DIR;

TEST(LevelGenerate, ReproducesTheShippedLevels) {
  // The process id keeps concurrent runs apart, and clearing the folder first keeps stale files
  // out of the count.
  fs::path tmp = fs::temp_directory_path() / ("morvil_levels_" + std::to_string(::getpid()));
  fs::remove_all(tmp);
  fs::create_directories(tmp);
  for (const char* list : {"words_en.txt", "words_tr.txt"}) {
    fs::copy_file(kSource + "/res/" + list, tmp / list);
  }
  levels::GenerateOptions options{tmp.string(), kSource + "/tools/levels/data",
                                  (tmp / "level_ids_data.cpp").string()};
  std::ostringstream log;
  ASSERT_TRUE(levels::generate(options, log)) << log.str();

  EXPECT_EQ(levels::readFile(options.idsFile),
            levels::readFile(kSource + "/Classes/Utils/level_ids_data.cpp"));
  size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(tmp / "levels")) {
    if (!entry.is_regular_file()) continue;
    ++files;
    // Relative to tmp the path begins with levels/, so the same path under res/ names the shipped
    // twin.
    auto rel = fs::relative(entry.path(), tmp).string();
    auto shipped = levels::readFile(kSource + "/res/" + rel);
    ASSERT_TRUE(shipped.has_value()) << rel << " is generated but not shipped";
    EXPECT_EQ(levels::readFile(entry.path().string()), shipped) << rel;
  }
  size_t shippedFiles = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kSource + "/res/levels")) {
    if (entry.is_regular_file()) ++shippedFiles;
  }
  EXPECT_EQ(files, 2400u);
  EXPECT_EQ(shippedFiles, files);
  fs::remove_all(tmp);
}

}  // namespace
