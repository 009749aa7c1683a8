// An XML property list (atlases, particle emitters), and the emitter settings read from it.
#include "engine/nodes/particle_system.h"
#include "engine/render/plist.h"
#include "tests/fuzz/fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_env::setUp();
  engine::plist::Value root;
  std::string error;
  if (engine::plist::parse(fuzz_env::text(data, size), root, error)) engine::readEmitterConfig(root);
  return 0;
}
