// The desktop's assets all ship with the program: one that is missing cannot be had.
#include "engine/base/log.h"
#include "engine/platform/asset_fetch.h"

namespace engine::asset_fetch {

void fetchMissing(const std::string& path, Done done) {
  log("assets: %s is missing", path.c_str());
  done(false);
}

}  // namespace engine::asset_fetch
