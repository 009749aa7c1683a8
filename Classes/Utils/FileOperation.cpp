// Where the game's files live. Asset names can come from stored values (the saved game keeps the
// path of the level in play), so a name that could leave the asset folders is refused.
#include "Utils/FileOperation.h"

#include <string_view>
#include <utility>

#include "Utils/rwfile.h"
#include "engine/base/log.h"
#include "engine/platform/files.h"

bool FileOperation::writeToFile(const std::string& name, const std::string& content, bool scrambled) {
  std::string path = writablePath(name);
  return scrambled ? rwfile::writeFileEncrypt(path, content) : rwfile::writeFile(path, content);
}

std::string FileOperation::readFromFile(const std::string& name, bool scrambled) {
  return readFromFile(name, scrambled, nullptr);
}

std::string FileOperation::readFromFile(const std::string& name, bool scrambled, int* error) {
  std::string content;
  engine::readWhole(writablePath(name), content, engine::kSmallFileLimit, error);
  return scrambled ? rwfile::encryptDecrypt(std::move(content)) : content;
}

std::string FileOperation::writablePath(const std::string& name) {
  return engine::Files::get().getWritablePath() + name;
}

bool FileOperation::isSafeAssetName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) return false;
  std::string_view rest = name;
  while (true) {
    size_t slash = rest.find('/');
    if (rest.substr(0, slash) == "..") return false;
    if (slash == std::string_view::npos) return true;
    rest.remove_prefix(slash + 1);
  }
}

std::string FileOperation::readBundledFile(std::string name) {
  // Levels and configs: the small-file cap is far above any of them.
  return readBundledFile(std::move(name), engine::kSmallFileLimit);
}

// A word list is an asset, with the assets' cap: the small-file cap refused large lists whole.
std::string FileOperation::readBundledWordList(std::string name) {
  return readBundledFile(std::move(name), engine::kAssetFileLimit);
}

std::string FileOperation::readBundledFile(std::string name, size_t limit) {
  if (!isSafeAssetName(name)) {
    if (!name.empty()) engine::log("files: refused asset name outside the assets: %s", name.c_str());
    return {};
  }
  return engine::Files::get().readText(name, limit);
}
