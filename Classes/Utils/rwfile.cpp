// Whole-file I/O for the game's own files. Writes go to a temporary file in the same folder that is
// flushed and then renamed over the target, so a crash or a full disk never leaves half a file.
#include "Utils/rwfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string_view>

namespace rwfile {
namespace {

constexpr std::string_view kKey = MORVIL_SCRAMBLE_KEY;
static_assert(kKey.size() == 6, "the scrambler key has six letters");

bool writeAll(int fd, const std::string& content) {
  size_t done = 0;
  while (done < content.size()) {
    ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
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
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) ::unlink(temp.c_str());
}

void writeFileEncrypt(std::string path, std::string content) {
  writeFile(std::move(path), encryptDecrypt(std::move(content)));
}

std::string readFile(std::string path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string readFileEncrypt(std::string path) { return encryptDecrypt(readFile(std::move(path))); }

}  // namespace rwfile
