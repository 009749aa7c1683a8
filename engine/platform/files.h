// Asset and data file access: ordered search paths under the asset root for reading shipped files,
// and the writable directory where the game keeps its own files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Files {
 public:
  // The process-wide instance.
  static Files& get();

  // Sets the folder that holds res/; relative search paths are resolved against it.
  void setAssetRoot(std::string dir);
  // The folder that holds res/ (as set; empty means the working directory).
  const std::string& getAssetRoot() const { return assetRoot_; }

  // Sets the ordered folders searched for a relative name; relative entries are under the asset root.
  void setSearchPaths(std::vector<std::string> paths);
  // The search paths as set.
  const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

  // Path of name in the first search path that holds it (an existing absolute name as is), else "".
  std::string fullPathFor(const std::string& name) const;
  // True when fullPathFor(name) finds a file.
  bool exists(const std::string& name) const;
  // The whole file as bytes; a missing or unreadable file reads as "".
  std::string readText(const std::string& name) const;
  // The whole file as bytes; a missing or unreadable file reads as an empty vector.
  std::vector<uint8_t> readBytes(const std::string& name) const;

  // Creates dir and its parents (mode 0700) and makes it the writable path; false when it cannot.
  bool setWritablePath(std::string dir);
  // The writable directory, always ending with '/'; empty until setWritablePath succeeds.
  const std::string& getWritablePath() const { return writablePath_; }
  // $XDG_DATA_HOME/appName/, else ~/.local/share/appName/; the application names its folder.
  static std::string getDefaultWritablePath(const std::string& appName);

 private:
  Files() = default;
  std::string assetRoot_;
  std::vector<std::string> searchPaths_;
  std::string writablePath_;
};

}  // namespace engine
