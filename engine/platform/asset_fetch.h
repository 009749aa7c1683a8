// Assets that come on demand. The desktop ships every asset with the program; the browser leaves
// large files that only some players use (the meanings of words) out of the first download and
// fetches one the first time the game asks for it.
#pragma once

#include <functional>
#include <string>

namespace engine::asset_fetch {

// Told whether the asset can be read now.
using Done = std::function<void(bool readable)>;

// Makes the asset at path (relative to the asset root: "res/meanings_en.txt") readable and calls
// done(true); done(false) when it cannot be had. An asset already on hand answers at once; one
// that must be downloaded answers on the main thread once the download ends, one download for all
// who asked meanwhile. A failed download is tried again at the next request.
void request(const std::string& path, Done done);

// Test hook: fetcher stands in for the platform's download of an asset that is not on hand (an
// empty function puts the platform's own back).
void setFetcherForTests(std::function<void(const std::string& path, Done done)> fetcher);

// Where path lies in the file system: under the asset root.
std::string underAssetRoot(const std::string& path);
// The platform's download of an asset that is not on hand (engine/platform/<platform>/).
void fetchMissing(const std::string& path, Done done);

}  // namespace engine::asset_fetch
