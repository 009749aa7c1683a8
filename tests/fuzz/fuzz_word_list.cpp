// A word list: its lines, each decoded as a word.
#include "Utils/w_utils.h"
#include "tests/fuzz/fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_env::setUp();
  for (const std::string& line : w_utils::split_lines(fuzz_env::text(data, size)))
    (void)w_utils::convert(w_utils::convert_to_w(line));
  return 0;
}
