// Whole-file I/O for the game's own files, through the engine's file layer: writes replace the
// file atomically (a crash or a full disk never leaves half a file), reads take regular files only.
#include "Utils/rwfile.h"

#include <string_view>
#include <utility>

#include "engine/platform/files.h"

namespace rwfile {
namespace {

constexpr std::string_view kKey = MORVIL_SCRAMBLE_KEY;
static_assert(kKey.size() == 6, "the scrambler key has six letters");

}  // namespace

std::string encryptDecrypt(std::string data) {
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(data[i] ^ kKey[i % kKey.size()]);
  return data;
}

bool writeFile(std::string path, std::string content) { return engine::writeAtomically(path, content); }

bool writeFileEncrypt(std::string path, std::string content) {
  return writeFile(std::move(path), encryptDecrypt(std::move(content)));
}

std::string readFile(std::string path) {
  std::string content;
  engine::readWhole(path, content, engine::kSmallFileLimit);
  return content;
}

std::string readFileEncrypt(std::string path) { return encryptDecrypt(readFile(std::move(path))); }

}  // namespace rwfile
