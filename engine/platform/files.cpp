// Files: search-path lookup with stat(), whole-file reads and replacements in plain POSIX calls
// (the browser build has them too), and creation and locking of the writable directory.
#include "engine/platform/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/log.h"
#include "engine/platform/saved.h"

namespace engine {
namespace {

std::string join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// Only regular files are found: a folder, a FIFO (whose open would block) or a device (endless
// bytes) under an asset name is treated as missing by every reader, decoders that open by path too.
bool isFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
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

// Reads at most limit + 1 bytes, so a file that grows while it is read is still caught.
template <typename Container>
bool readOpen(int fd, const std::string& path, Container& out, size_t limit, int& error) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    log("files: %s is not a regular file; not read", path.c_str());
    error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return false;
  }
  error = EFBIG;
  if (static_cast<unsigned long long>(st.st_size) > limit) {
    log("files: %s is larger than %zu bytes; not read", path.c_str(), limit);
    return false;
  }
  out.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (true) {
    if (done == out.size()) out.resize(std::min(limit + 1, done + 65536));
    ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errno;
      log("files: cannot read %s: %s", path.c_str(), std::strerror(error));
      return false;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
    if (done > limit) {
      log("files: %s is larger than %zu bytes; not read", path.c_str(), limit);
      return false;
    }
  }
  out.resize(done);
  error = 0;
  return true;
}

template <typename Container>
bool readPath(const std::string& path, Container& out, size_t limit, int* errorOut) {
  out.clear();
  int ignored = 0;
  int& error = errorOut ? *errorOut : ignored;
  // Non-blocking, so a FIFO planted under the name cannot stop the game in open().
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    if (error != ENOENT && error != ENOTDIR)
      log("files: cannot open %s: %s", path.c_str(), std::strerror(error));
    return false;
  }
  bool ok = readOpen(fd, path, out, limit, error);
  ::close(fd);
  if (!ok) out.clear();
  return ok;
}

int systemOpen(const char* path, int flags, unsigned mode) {
  return ::open(path, flags, static_cast<mode_t>(mode));
}
long systemWrite(int fd, const void* bytes, size_t size) { return ::write(fd, bytes, size); }
int systemRename(const char* from, const char* to) { return std::rename(from, to); }

bool writeAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    long n = fileCalls().write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; without it a power cut could bring back the old file.
void syncFolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  int fd = fileCalls().open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return;
  fileCalls().fsync(fd);
  ::close(fd);
}

// " (process N)" from the lock file a holder wrote, or "" when it holds no plain number.
std::string lockHolder(int fd) {
  char text[24] = {};
  ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  long long pid = 0;
  for (ssize_t i = 0; i < n && text[i] != '\n'; ++i) {
    if (text[i] < '0' || text[i] > '9' || pid > 100000000000LL) return "";
    pid = pid * 10 + (text[i] - '0');
  }
  return pid > 0 ? format(" (process %lld)", pid) : "";
}

long long stopAtWrite() {
  const char* value = std::getenv("MORVIL_STOP_AT_WRITE");
  return value && *value ? std::atoll(value) : 0;
}

}  // namespace

FileCalls defaultFileCalls() { return {systemOpen, systemWrite, ::fsync, systemRename}; }

FileCalls& fileCalls() {
  static FileCalls calls = defaultFileCalls();
  return calls;
}

bool readWhole(const std::string& path, std::string& out, size_t limit, int* error) {
  return readPath(path, out, limit, error);
}

bool readWhole(const std::string& path, std::vector<uint8_t>& out, size_t limit) {
  return readPath(path, out, limit, nullptr);
}

bool writeAtomically(const std::string& path, std::string_view bytes) {
  std::string temp = path + ".tmp";
  // A stale temporary file (or anything planted there) goes first; the new one is created
  // exclusively and a link in its place is never followed.
  if (::unlink(temp.c_str()) != 0 && errno != ENOENT && errno != EISDIR && errno != EPERM) {
    log("files: cannot remove %s: %s", temp.c_str(), std::strerror(errno));
    return false;
  }
  const FileCalls& calls = fileCalls();
  int fd = calls.open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    log("files: cannot create %s: %s", temp.c_str(), std::strerror(errno));
    return false;
  }
  // Synced before the rename: else a power cut could leave the new name on empty or old bytes.
  bool ok = writeAll(fd, bytes) && calls.fsync(fd) == 0;
  int error = errno;
  ok = ::close(fd) == 0 && ok;
  if (ok && calls.rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    log("files: cannot write %s: %s", path.c_str(), std::strerror(error));
    return false;
  }
  syncFolderOf(path);
  noteDurableWrite("file " + path);
  return true;
}

bool appendToFile(const std::string& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) {
    log("files: cannot append to %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  struct stat st {};
  bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  bool ok = regular && writeAll(fd, bytes);
  ok = ::close(fd) == 0 && ok;
  if (!regular) {
    log("files: %s is not a regular file; not written", path.c_str());
  } else if (!ok) {
    log("files: cannot append to %s", path.c_str());
  }
  return ok;
}

void noteDurableWrite(const std::string& what) {
  saved::changed();
  static const long long stopAt = stopAtWrite();
  static long long count = 0;
  if (stopAt <= 0) return;
  ++count;
  std::fprintf(stderr, "write point %lld: %s\n", count, what.c_str());
  if (count == stopAt) {
    std::fflush(stderr);
    ::_exit(86);
  }
}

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

std::string Files::readText(const std::string& name, size_t limit) const {
  std::string text;
  std::string path = fullPathFor(name);
  if (!path.empty()) readWhole(path, text, limit);
  return text;
}

std::vector<uint8_t> Files::readBytes(const std::string& name, size_t limit) const {
  std::vector<uint8_t> bytes;
  std::string path = fullPathFor(name);
  if (!path.empty()) readWhole(path, bytes, limit);
  return bytes;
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

bool Files::lockWritablePath(std::string& error) {
  if (lockFd_ >= 0) return true;
  std::string path = writablePath_ + ".lock";
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = format("cannot create the lock file %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  // Released by the kernel when the process ends, however it ends.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int reason = errno;
    std::string holder = lockHolder(fd);
    error = reason == EWOULDBLOCK
                ? format("another copy of the game%s is using the data folder %s", holder.c_str(),
                         writablePath_.c_str())
                : format("cannot lock the data folder %s: %s", writablePath_.c_str(), std::strerror(reason));
    ::close(fd);
    return false;
  }
  // The holder's process id, so that a second copy can say which one holds the folder.
  std::string pid = std::to_string(static_cast<long long>(::getpid())) + "\n";
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
    log("files: cannot note the process id in %s: %s", path.c_str(), std::strerror(errno));
  lockFd_ = fd;
  return true;
}

std::string Files::getDefaultWritablePath(const std::string& appName) {
  // XDG says a relative $XDG_DATA_HOME is invalid and must be ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && isAbsolute(xdg)) return join(xdg, appName + "/");
  return join(homeDirectory(), ".local/share/" + appName + "/");
}

}  // namespace engine
