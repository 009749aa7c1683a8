// morvil-levels: the command-line level tool. Subcommands generate, check and unscramble; see
// tools/levels/README.md and `morvil-levels --help`.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "checker.h"
#include "engine/platform/asset_root.h"
#include "generator.h"
#include "id_lists.h"
#include "text.h"
#include "unscramble.h"

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  morvil-levels generate [--root DIR]\n"
    "      rebuild DIR/res/levels and DIR/Classes/Utils/level_ids_data.cpp from\n"
    "      DIR/res/words_*.txt and DIR/tools/levels/data/pool_*.txt\n"
    "  morvil-levels check [--res DIR] [--pool DIR | --no-pool] [--no-ids] [--lang en|tr] [FILE...]\n"
    "      check the word lists, level files and level id lists under --res (default: the\n"
    "      source tree's res) against the keyword pools under --pool (default: the source\n"
    "      tree's tools/levels/data); with FILEs, check only those level files\n"
    "  morvil-levels unscramble FILE [OUT]\n"
    "      unscramble a level file saved by the level design tool to OUT (default: stdout)\n"
    "exit codes: 0 success, 1 problems found or a file could not be read or written, 2 bad usage\n";

// Returns the exit code 2 so that callers can return its result directly. It writes to stderr,
// while a requested help text goes to stdout with code 0.
int usage(const std::string& problem) {
  std::cerr << "morvil-levels: " << problem << "\n" << kUsage;
  return 2;
}

int runGenerate(const std::vector<std::string>& args) {
  std::string root = MORVIL_SOURCE_DIR;
  for (size_t i = 0; i < args.size(); ++i) {
    // A --root with nothing after it fails this test and is reported as unexpected; when it is
    // repeated, the last one counts.
    if (args[i] == "--root" && i + 1 < args.size()) {
      root = args[++i];
    } else {
      return usage("generate: unexpected argument '" + args[i] + "'");
    }
  }
  // Filled by position, so the order must match GenerateOptions: resDir, poolDir, idsFile.
  levels::GenerateOptions options{root + "/res", root + "/tools/levels/data",
                                  root + "/Classes/Utils/level_ids_data.cpp"};
  return levels::generate(options, std::cout) ? 0 : 1;
}

// The tree whose assets `check` reads by default: the installed data folder beside the program,
// else the source tree.
std::string shippedRoot() {
  std::string found = engine::assets::findForProgram("").root;
  return found.empty() ? std::string(MORVIL_SOURCE_DIR) : found;
}

// Sets the defaults first, then lets the arguments override them from left to right, so a later
// option wins: --no-pool followed by --pool DIR checks against DIR.
int runCheck(const std::vector<std::string>& args) {
  levels::CheckOptions options;
  const std::string root = shippedRoot();
  options.resDir = root + "/res";
  options.poolDir = root + "/tools/levels/data";
  // Kept apart from poolDir, so --pool and --no-pool leave the folder of the retired words as it
  // is.
  options.dataDir = options.poolDir;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--res" && i + 1 < args.size()) {
      options.resDir = args[++i];
    } else if (args[i] == "--pool" && i + 1 < args.size()) {
      options.poolDir = args[++i];
    } else if (args[i] == "--no-pool") {
      options.poolDir.clear();
    } else if (args[i] == "--no-ids") {
      options.checkIds = false;
    } else if (args[i] == "--lang" && i + 1 < args.size()) {
      const std::string& lang = args[++i];
      if (lang != "en" && lang != "tr") return usage("check: --lang takes en or tr");
      options.language = lang == "tr" ? 1 : 0;
    } else if (!args[i].empty() && args[i][0] == '-') {
      // An option that lacks its value, such as --res at the end, also lands here instead of being
      // taken for a file. A file whose name begins with a dash has to be given as ./-name.
      return usage("check: unknown option '" + args[i] + "'");
    } else {
      options.files.push_back(args[i]);
    }
  }
  std::vector<levels::LanguageIds> ids;
  // Follows the order of languages(), so the index of an entry is its language code.
  for (const auto& lang : levels::languages()) ids.push_back(levels::builtinIds(lang));
  size_t problems = levels::check(options, ids, std::cout);
  if (problems > 0) {
    std::cout << "check: " << problems << " problem" << (problems == 1 ? "" : "s") << "\n";
    return 1;
  }
  std::cout << "check: no problems\n";
  return 0;
}

int runUnscramble(const std::vector<std::string>& args) {
  if (args.empty() || args.size() > 2) return usage("unscramble takes FILE and an optional OUT");
  auto scrambled = levels::readFile(args[0]);
  if (!scrambled) {
    std::cerr << "unscramble: cannot read " << args[0] << "\n";
    return 1;
  }
  // All of FILE is in memory and unscrambled before OUT is opened, so a failure here leaves OUT as
  // it was, and OUT may name the same file as FILE.
  auto plain = levels::unscrambleLevel(*scrambled);
  if (!plain) {
    std::cerr << "unscramble: " << args[0]
              << " does not unscramble to a JSON object (not a design-tool file, or another key)\n";
    return 1;
  }
  if (args.size() == 1) {
    // No newline is added, so stdout gets the same text that writeFile is given.
    std::cout << *plain;
    return 0;
  }
  if (!levels::writeFile(args[1], *plain)) {
    std::cerr << "unscramble: cannot write " << args[1] << "\n";
    return 1;
  }
  return 0;
}

// Takes args by value because it removes the command, leaving the subcommands only their own
// arguments.
int run(std::vector<std::string> args) {
  if (args.empty()) return usage("no command given");
  // A copy, since erasing the first element would leave a reference showing the next argument.
  std::string command = args.front();
  args.erase(args.begin());
  if (command == "--help" || command == "-h" || command == "help") {
    std::cout << kUsage;
    return 0;
  }
  if (command == "generate") return runGenerate(args);
  if (command == "check") return runCheck(args);
  if (command == "unscramble") return runUnscramble(args);
  return usage("unknown command '" + command + "'");
}

}  // namespace

int main(int argc, char** argv) {
  // Every expected failure is reported where it happens; this only keeps an unexpected one (out
  // of memory, a file system error) from ending the program without a word.
  try {
    // Skips the program name; with no arguments the vector is empty and run reports bad usage with
    // code 2.
    return run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::cerr << "morvil-levels: " << e.what() << "\n";
    return 1;
  }
}
