// A meanings file: its lines parsed, then every word it holds (and a few it may not) looked up,
// pointers followed.
#include <string_view>

#include "Utils/Meanings.h"
#include "tests/fuzz/fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_env::setUp();
  std::string text = fuzz_env::text(data, size);
  Meanings m = Meanings::parse(text);
  std::string_view rest = text;
  while (!rest.empty()) {
    size_t end = rest.find_first_of("\t\n");
    (void)m.find(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  (void)m.find("");
  return 0;
}
