// morvil-levels: the command-line level tool. Subcommand generate; see
// tools/levels/README.md and `morvil-levels --help`.
#include <iostream>
#include <string>
#include <vector>

#include "generator.h"

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  morvil-levels generate [--root DIR]\n"
    "      rebuild DIR/res/levels and DIR/Classes/Utils/level_ids_data.cpp from\n"
    "      DIR/res/words_*.txt and DIR/tools/levels/data/pool_*.txt\n"
    "exit codes: 0 success, 1 problems found or a file could not be read or written, 2 bad usage\n";

int usage() {
  std::cerr << kUsage;
  return 2;
}

int runGenerate(const std::vector<std::string>& args) {
  std::string root = MORVIL_SOURCE_DIR;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--root" && i + 1 < args.size()) {
      root = args[++i];
    } else {
      return usage();
    }
  }
  levels::GenerateOptions options{root + "/res", root + "/tools/levels/data",
                                  root + "/Classes/Utils/level_ids_data.cpp"};
  return levels::generate(options, std::cout) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usage();
  std::string command = args.front();
  args.erase(args.begin());
  if (command == "--help" || command == "-h" || command == "help") {
    std::cout << kUsage;
    return 0;
  }
  if (command == "generate") return runGenerate(args);
  return usage();
}
