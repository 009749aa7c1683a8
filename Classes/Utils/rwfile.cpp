// Whole-file I/O for the game's own files. Writes go to a temporary file in the same folder that is
// flushed and then renamed over the target, so a crash or a full disk never leaves half a file.
#include "Utils/rwfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <utility>

namespace rwfile {
namespace {

constexpr std::string_view kKey = MORVIL_SCRAMBLE_KEY;
static_assert(kKey.size() == 6, "the scrambler key has six letters");

bool writeAll(int fd, const std::string& content) {
  size_t done = 0;
  while (done < content.size()) {
    ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string readAll(int fd) {
  std::string content;
  char buffer[1 << 16];
  while (true) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {};
    if (n == 0) return content;
    content.append(buffer, static_cast<size_t>(n));
  }
}

// Makes the rename itself durable; without it a power cut could bring back the old file.
void syncFolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string encryptDecrypt(std::string data) {
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(data[i] ^ kKey[i % kKey.size()]);
  return data;
}

void writeFile(std::string path, std::string content) {
  std::string temp = path + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  bool ok = writeAll(fd, content) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return;
  }
  syncFolderOf(path);
}

void writeFileEncrypt(std::string path, std::string content) {
  writeFile(std::move(path), encryptDecrypt(std::move(content)));
}

std::string readFile(std::string path) {
  // Plain POSIX reads: the stream library throws on a folder, and a FIFO must not block the game.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  std::string content;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) content = readAll(fd);
  ::close(fd);
  return content;
}

std::string readFileEncrypt(std::string path) { return encryptDecrypt(readFile(std::move(path))); }

}  // namespace rwfile
