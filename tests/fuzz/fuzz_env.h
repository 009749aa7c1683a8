// Shared set-up of the fuzz targets: the source tree's assets, a writable folder of its own, a
// store kept in memory and no log lines on stderr (libFuzzer's own output stays readable).
#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/log.h"
#include "engine/platform/files.h"

namespace fuzz_env {

inline void setUp() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::setLogToStderr(false);
  engine::Files& files = engine::Files::get();
  files.setAssetRoot(MORVIL_SOURCE_DIR);
  files.setSearchPaths({"res/2x/", "res/"});
  char folder[] = "/tmp/morvil-fuzz-XXXXXX";
  if (mkdtemp(folder)) files.setWritablePath(folder);
}

inline std::string text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz_env
