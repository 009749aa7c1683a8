// window.json: the desktop window's size, place and maximised state. A file that reads gives a
// placement in range that reads back the same once written.
#include "engine/platform/desktop/window_state.h"
#include "tests/fuzz/fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_env::setUp();
  std::optional<engine::window::Placement> p = engine::window_state::parse(fuzz_env::text(data, size));
  if (!p) return 0;
  if (p->width < 1 || p->height < 1 || p->width > 32767 || p->height > 32767) __builtin_trap();
  if (engine::window_state::parse(engine::window_state::format(*p)) != p) __builtin_trap();
  return 0;
}
