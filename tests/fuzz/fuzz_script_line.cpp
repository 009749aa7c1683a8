// Harness script lines, through the function that runs one line. Commands that name files
// (screenshot, dump, kv set-file) are left out, so the fuzzer never writes or reads files of its
// choosing.
#include <cstdlib>
#include <sstream>

#include "engine/harness/harness.h"
#include "shell/GameHarness.h"
#include "tests/fuzz/fuzz_env.h"

namespace {

// Lines left out: those naming files, and waits and drags long enough to stall the fuzzer (their
// bounds have table tests of their own).
bool skipped(const std::string& line) {
  std::istringstream in(line.substr(0, line.find('#')));
  std::string word, next;
  in >> word >> next;
  if (word == "screenshot" || word == "dump" || (word == "kv" && next == "set-file")) return true;
  if (word == "wait") return std::strtod(next.c_str(), nullptr) > 1;
  return (word == "drag" || word == "trace") && line.size() > 80;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_env::setUp();
  static bool registered = (registerGameHarnessCommands(), true);
  (void)registered;
  std::istringstream lines(fuzz_env::text(data, size));
  for (std::string line; std::getline(lines, line);) {
    if (skipped(line)) continue;
    engine::harness::runLine(line);
  }
  return 0;
}
