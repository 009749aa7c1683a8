// Files: search-path lookup with stat(), whole-file reads, and creation of the writable directory.
#include "engine/platform/files.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/base/log.h"

namespace engine {
namespace {

std::string join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// Directories are not files: a name that resolves to one is not found, so readText never opens one.
bool isFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool isDirectory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// mkdir -p with mode 0700 for every folder it creates; existing folders are left as they are.
bool makeDirectories(const std::string& dir) {
  for (size_t pos = 1; pos <= dir.size(); ++pos) {
    if (pos < dir.size() && dir[pos] != '/') continue;
    std::string prefix = dir.substr(0, pos);
    if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return isDirectory(dir);
}

std::string homeDirectory() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  const passwd* pw = getpwuid(getuid());
  return pw && pw->pw_dir ? pw->pw_dir : "";
}

template <typename Container>
Container readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return Container(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

Files& Files::get() {
  static Files files;
  return files;
}

void Files::setAssetRoot(std::string dir) { assetRoot_ = std::move(dir); }

void Files::setSearchPaths(std::vector<std::string> paths) { searchPaths_ = std::move(paths); }

std::string Files::fullPathFor(const std::string& name) const {
  if (name.empty()) return "";
  if (isAbsolute(name)) return isFile(name) ? name : "";
  if (searchPaths_.empty()) {
    std::string path = join(assetRoot_, name);
    return isFile(path) ? path : "";
  }
  for (const std::string& dir : searchPaths_) {
    std::string path = join(isAbsolute(dir) ? dir : join(assetRoot_, dir), name);
    if (isFile(path)) return path;
  }
  return "";
}

bool Files::exists(const std::string& name) const { return !fullPathFor(name).empty(); }

std::string Files::readText(const std::string& name) const {
  std::string path = fullPathFor(name);
  return path.empty() ? std::string() : readWhole<std::string>(path);
}

std::vector<uint8_t> Files::readBytes(const std::string& name) const {
  std::string path = fullPathFor(name);
  return path.empty() ? std::vector<uint8_t>() : readWhole<std::vector<uint8_t>>(path);
}

bool Files::setWritablePath(std::string dir) {
  if (dir.empty()) {
    log("files: cannot create writable directory (empty name)");
    return false;
  }
  // Made absolute so a later change of working directory does not move the player's files.
  if (!isAbsolute(dir)) {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) dir = join(cwd, dir);
  }
  if (!makeDirectories(dir)) {
    log("files: cannot create writable directory %s: %s", dir.c_str(), std::strerror(errno));
    return false;
  }
  if (dir.back() != '/') dir += '/';
  writablePath_ = std::move(dir);
  return true;
}

std::string Files::getDefaultWritablePath(const std::string& appName) {
  // XDG says a relative $XDG_DATA_HOME is invalid and must be ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && isAbsolute(xdg)) return join(xdg, appName + "/");
  return join(homeDirectory(), ".local/share/" + appName + "/");
}

}  // namespace engine
