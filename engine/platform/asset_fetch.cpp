// Asks for assets on demand: what is on hand answers at once, the rest goes to the platform.
#include "engine/platform/asset_fetch.h"

#include <sys/stat.h>

#include <utility>

#include "engine/platform/files.h"

namespace engine::asset_fetch {
namespace {

std::function<void(const std::string&, Done)>& testFetcher() {
  static std::function<void(const std::string&, Done)> fetcher;
  return fetcher;
}

bool onHand(const std::string& path) {
  struct stat st {};
  return stat(underAssetRoot(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string underAssetRoot(const std::string& path) {
  const std::string& root = Files::get().getAssetRoot();
  if (root.empty()) return path;
  return root.back() == '/' ? root + path : root + "/" + path;
}

void request(const std::string& path, Done done) {
  if (!done) return;
  if (onHand(path)) {
    done(true);
  } else if (testFetcher()) {
    testFetcher()(path, std::move(done));
  } else {
    fetchMissing(path, std::move(done));
  }
}

void setFetcherForTests(std::function<void(const std::string& path, Done done)> fetcher) {
  testFetcher() = std::move(fetcher);
}

}  // namespace engine::asset_fetch
