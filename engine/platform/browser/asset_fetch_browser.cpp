// The browser fetches an asset its first download left out from the site, where it lies under the
// same path (app/web/web.cmake puts it there and tools/web/site.py lists it in build.json), and
// writes it where the game reads its assets.
#include <emscripten.h>

#include <map>
#include <utility>
#include <vector>

#include "engine/platform/asset_fetch.h"
#include "engine/platform/main_thread.h"

namespace engine::asset_fetch {
namespace {

struct Download {
  std::string path;
  std::vector<Done> waiting;
};

// Downloads in flight by their id, the number the page reports back.
std::map<int, Download>& downloads() {
  static std::map<int, Download> all;
  return all;
}

void finish(int id, bool ok) {
  auto it = downloads().find(id);
  if (it == downloads().end()) return;
  std::vector<Done> waiting = std::move(it->second.waiting);
  downloads().erase(it);
  for (Done& done : waiting) done(ok);
}

}  // namespace

void fetchMissing(const std::string& path, Done done) {
  for (auto& [id, download] : downloads()) {
    if (download.path != path) continue;
    download.waiting.push_back(std::move(done));
    return;
  }
  static int lastId = 0;
  const int id = ++lastId;
  downloads()[id] = {path, {std::move(done)}};
  const std::string file = underAssetRoot(path);
  // Written beside the file and renamed: the game never reads half a file.
  MAIN_THREAD_EM_ASM(
      {
        var path = UTF8ToString($0);
        var file = UTF8ToString($1);
        var id = $2;
        // The page downloads it by its versioned URL and keeps it for offline starts
        // (app/web/loader.js); a page without that asks the server as it is.
        var got = Module.fetchAssetFile ? Module.fetchAssetFile(path)
                                        : fetch(path, {cache : "no-cache"}).then(function(response) {
                                            if (!response.ok) throw new Error("HTTP " + response.status);
                                            return response.arrayBuffer();
                                          });
        got.then(function(buffer) {
             FS.mkdirTree(file.substring(0, file.lastIndexOf("/")));
             FS.writeFile(file + ".part", new Uint8Array(buffer));
             FS.rename(file + ".part", file);
             Module._morvil_asset_fetched(id, 1);
           })
            .catch(function(err) {
              console.warn("assets: " + path + " not downloaded (" + err + ")");
              Module._morvil_asset_fetched(id, 0);
            });
      },
      path.c_str(), file.c_str(), id);
}

}  // namespace engine::asset_fetch

// The page's answer for a download: handled at the next frame, with the rest of the main thread's work.
extern "C" EMSCRIPTEN_KEEPALIVE void morvil_asset_fetched(int id, int ok) {
  engine::main_thread::post([id, ok] { engine::asset_fetch::finish(id, ok != 0); });
}
