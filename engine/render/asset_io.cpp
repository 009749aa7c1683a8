// Asset lookup for the render nodes, through the engine's search paths.
#include "engine/render/asset_io.h"

#include "engine/platform/files.h"

namespace engine::assets {

std::string fullPath(const std::string& name) {
  return name.empty() ? std::string() : Files::get().fullPathFor(name);
}

bool readBytes(const std::string& name, std::vector<uint8_t>& bytes) {
  return readBytesAt(fullPath(name), bytes);
}

bool readBytesAt(const std::string& path, std::vector<uint8_t>& bytes) {
  bytes.clear();
  if (path.empty()) return false;
  readWhole(path, bytes, kAssetFileLimit);  // a file that cannot be read decodes as nothing
  return true;
}

std::string directoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace engine::assets
