// Checks of the store's files with lstat and plain POSIX calls. SQLite opens the journal of a store
// it finds (to see whether it is hot) with a blocking open: a FIFO there would stop the start for
// good, so nothing but a regular file ever reaches it.
#include "engine/platform/store_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/base/log.h"

namespace engine::store_file {
namespace {

constexpr const char* kSideSuffixes[] = {"-journal", "-wal", "-shm"};

// "<path>.corrupt-<unix time>", with a counter when two files are set aside in the same second.
std::string asideName(const std::string& path) {
  std::string base = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string name = base;
  for (int n = 2; exists(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

const char* kindOf(mode_t mode) {
  if (S_ISLNK(mode)) return "a link";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  return "a device";
}

// A link or a FIFO holds nothing of ours and goes; a folder or a device node is moved aside, so
// nothing that could be someone's is deleted.
void clear(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return;
  bool removable = S_ISLNK(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode);
  bool gone =
      removable ? ::unlink(path.c_str()) == 0 : std::rename(path.c_str(), asideName(path).c_str()) == 0;
  log("store: %s is %s, not a file; %s", path.c_str(), kindOf(st.st_mode),
      gone ? (removable ? "removed it" : "moved it out of the way") : "cannot move it");
}

}  // namespace

bool exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

Ready prepare(const std::string& path, std::string& error) {
  clear(path);
  for (const char* suffix : kSideSuffixes) clear(path + suffix);
  // O_NOFOLLOW and the mode: a link planted after the check is refused, and a new store and the
  // side files SQLite makes with the store's mode stay the player's own.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  int reason = errno;
  // A store the player may read but not write is still read.
  if (fd < 0 && (reason == EACCES || reason == EPERM || reason == EROFS))
    fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno == ENOENT ? reason : errno);
    return exists(path) ? Ready::unreadable : Ready::failed;
  }
  struct stat st {};
  if (::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0) ::fchmod(fd, st.st_mode & 0700);
  ::close(fd);
  return Ready::ok;
}

std::string setAside(const std::string& path) {
  std::string aside = asideName(path);
  if (std::rename(path.c_str(), aside.c_str()) != 0) return "";
  // The log must go too, or SQLite would replay the old pages into the fresh file.
  for (const char* suffix : kSideSuffixes) {
    std::string from = path + suffix;
    if (exists(from)) std::rename(from.c_str(), (aside + suffix).c_str());
  }
  return aside;
}

}  // namespace engine::store_file
