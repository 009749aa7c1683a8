// Tests of the morvil-levels program on bad input: each case gives a clear message on the output
// and the documented exit code, never a crash.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

// Runs the built program through a shell, once per table row, and compares its exit code and
// output with what the row expects. The instantiation at the end feeds the rows to one
// parameterized test body, which passes the arguments to runTool and checks the ToolRun it gets
// back. Rows expect 2 when the command line itself is wrong and 1 when an input cannot be used.
// The cases share no changing state, so their order does not matter.
const std::string kFixtures = std::string(MORVIL_TEST_DIR) + "/tools/fixtures";

struct ToolRun {
  int status = -1;  // the exit code, or -1 when the program did not exit normally
  std::string output;
};

ToolRun runTool(const std::string& args) {
  ToolRun result;
  // popen reads only stdout, so 2>&1 folds the error messages into the same pipe. The shell splits
  // args at spaces.
  std::string command = std::string(MORVIL_LEVELS_EXE) + " " + args + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
  int status = ::pclose(pipe);
  // A crash leaves -1 here, or gives the shell's own code above 128; neither matches a row.
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

struct BadInput {
  // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::string args;
  int status;
  const char* message;  // a part of the expected output
};

// GoogleTest finds this by argument-dependent lookup and prints the command line for a case.
void PrintTo(const BadInput& c, std::ostream* os) { *os << "morvil-levels " << c.args; }

class BadInputTest : public testing::TestWithParam<BadInput> {};

TEST_P(BadInputTest, GivesAMessageAndAnExitCode) {
  const auto& c = GetParam();
  ToolRun r = runTool(c.args);
  EXPECT_EQ(r.status, c.status) << r.output;
  EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputTest,
    testing::Values(BadInput{"NoCommand", "", 2, "no command given"},
                    BadInput{"UnknownCommand", "frobnicate", 2, "unknown command 'frobnicate'"},
                    BadInput{"UnknownOption", "check --bogus", 2, "unknown option '--bogus'"},
                    BadInput{"MissingWordList", "check --res /nonexistent/res --no-pool", 1,
                             "/nonexistent/res/words_en.txt: cannot be read"},
                    BadInput{"MissingLevelFile", "check " + kFixtures + "/levels/en/missing.json", 1,
                             "missing.json: cannot be read"},
                    BadInput{"MalformedLevelFile", "check " + kFixtures + "/levels/en/bad_json.json", 1,
                             "not valid JSON"},
                    BadInput{"UnreadableLevelFile", "check " + kFixtures + "/levels/en", 1, "cannot be read"},
                    BadInput{"GenerateWithoutWordList", "generate --root /nonexistent", 1,
                             "/nonexistent/res/words_en.txt: cannot be read"},
                    BadInput{"UnscrambleMissingFile", "unscramble /nonexistent/level_1.json", 1,
                             "cannot read"}),
    [](const testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

}  // namespace
