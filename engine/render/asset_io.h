// How the render nodes reach asset files: through the engine's search paths.
#pragma once

#include <string>
#include <vector>

namespace engine::assets {

// The full path of an asset on the search paths; empty when it is not found.
std::string fullPath(const std::string& name);
// The bytes of an asset; false when it is not on the search paths.
bool readBytes(const std::string& name, std::vector<uint8_t>& bytes);
// The bytes of an asset already found at path (fullPath's answer); false when path is empty.
bool readBytesAt(const std::string& path, std::vector<uint8_t>& bytes);
// The directory part of a path, with its trailing slash ("" for a bare name).
std::string directoryOf(const std::string& path);

}  // namespace engine::assets
