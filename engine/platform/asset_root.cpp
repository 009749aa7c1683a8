// The installed tree is found from the program's own file rather than argv[0], which is only a
// bare name when the program was started through a PATH lookup.
#include "engine/platform/asset_root.h"

#include <filesystem>
#include <system_error>

#ifndef MORVIL_BUILD_DIR
#define MORVIL_BUILD_DIR ""
#endif
#ifndef MORVIL_SOURCE_DIR
#define MORVIL_SOURCE_DIR ""
#endif

namespace engine::assets {
namespace {

namespace fs = std::filesystem;

bool holdsRes(const fs::path& dir) {
  std::error_code ec;
  return !dir.empty() && fs::is_directory(dir / "res", ec);
}

fs::path canonical(const std::string& dir) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::path(dir), ec);
  return ec ? fs::path(dir) : p;
}

// True when path lies inside dir (or is dir); both are made canonical first.
bool isInside(const std::string& path, const std::string& dir) {
  if (path.empty() || dir.empty()) return false;
  fs::path rel = canonical(path).lexically_relative(canonical(dir));
  return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

Found find(const Places& places) {
  if (!places.named.empty()) {
    if (holdsRes(places.named)) return {places.named, ""};
    return {"", "no res/ folder in " + places.named + " (given with --assets)"};
  }
  std::string looked;
  if (!places.programDir.empty()) {
    fs::path installed = canonical((fs::path(places.programDir) / ".." / "share" / "morvil").string());
    if (holdsRes(installed)) return {installed.string(), ""};
    looked = installed.string();
  }
  // A program in its build tree reads the assets of the source tree it was built from; an
  // installed copy never does, so a broken installation is reported rather than half-working.
  if (isInside(places.programDir, places.buildDir)) {
    if (holdsRes(places.sourceDir)) return {places.sourceDir, ""};
    looked += (looked.empty() ? "" : ", ") + places.sourceDir;
  }
  std::string where = looked.empty() ? "" : " (no res/ folder in " + looked + ")";
  return {"", "cannot find the game's assets" + where +
                  "; reinstall the game or name the folder that holds res/ with --assets DIR"};
}

std::string programDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

Found findForProgram(const std::string& named) {
  return find({.named = named,
               .programDir = programDir(),
               .buildDir = MORVIL_BUILD_DIR,
               .sourceDir = MORVIL_SOURCE_DIR});
}

}  // namespace engine::assets
