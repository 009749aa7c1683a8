// Asset and data file access: ordered search paths under the asset root for reading shipped files,
// the writable directory where the game keeps its own files, and the one place where whole files
// are read, replaced and appended to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Caps on whole-file reads, far above any real file of the kind; a larger file is refused (logged).
inline constexpr size_t kSmallFileLimit = size_t{4} << 20;   // the game's JSON files, levels, scripts
inline constexpr size_t kAssetFileLimit = size_t{64} << 20;  // images, fonts, sounds, word lists

// Reads the regular file at path whole. False for a missing file, and (logged) for a FIFO, a device,
// a folder, a file over limit or a read error; never blocks on a FIFO. With error, it receives 0 on
// success, else the reason as an errno value: ENOENT or ENOTDIR for a missing file, EFBIG for one
// over limit, EISDIR or EINVAL for a folder or another kind of file.
bool readWhole(const std::string& path, std::string& out, size_t limit = kSmallFileLimit,
               int* error = nullptr);
bool readWhole(const std::string& path, std::vector<uint8_t>& out, size_t limit = kAssetFileLimit);
// Replaces the file at path with bytes: "<path>.tmp" is created afresh (never through a link),
// synced and renamed over path. False (logged) on failure; the old file is then left whole.
bool writeAtomically(const std::string& path, std::string_view bytes);
// Appends bytes to the regular file at path (created with mode 0600), never through a link nor
// into a FIFO or device. False (logged) on failure.
bool appendToFile(const std::string& path, std::string_view bytes);
// The system calls that replace a file, in the order writeAtomically makes them; a seam where the
// tests watch that a file is synced before it is renamed, and make writes fail as a full disk does.
struct FileCalls {
  int (*open)(const char* path, int flags, unsigned mode);
  long (*write)(int fd, const void* bytes, size_t size);
  int (*fsync)(int fd);
  int (*rename)(const char* from, const char* to);
};
// The calls in use; tests replace them and put the defaults back (defaultFileCalls()).
FileCalls& fileCalls();
// The system's own calls.
FileCalls defaultFileCalls();
// Called after every write that reached the disk (a replaced file, a store commit). With
// MORVIL_STOP_AT_WRITE=N in the environment each one is reported on stderr and the Nth ends the
// process at once, as a kill would: the crash tests stop the game at every such point.
void noteDurableWrite(const std::string& what);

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
  // The whole file as bytes; a missing, unreadable or oversized (past limit) file reads as "".
  std::string readText(const std::string& name, size_t limit = kAssetFileLimit) const;
  // The whole file as bytes; a missing, unreadable or oversized file reads as an empty vector.
  std::vector<uint8_t> readBytes(const std::string& name, size_t limit = kAssetFileLimit) const;

  // Creates dir and its parents (mode 0700) and makes it the writable path; false when it cannot.
  bool setWritablePath(std::string dir);
  // The writable directory, always ending with '/'; empty until setWritablePath succeeds.
  const std::string& getWritablePath() const { return writablePath_; }
  // $XDG_DATA_HOME/appName/, else ~/.local/share/appName/; the application names its folder.
  static std::string getDefaultWritablePath(const std::string& appName);
  // Locks the writable directory for the life of the process, so that a second copy of the game
  // cannot overwrite this one's progress. False, with the reason in error, when another process
  // holds it or the lock file cannot be made.
  bool lockWritablePath(std::string& error);

 private:
  Files() = default;
  std::string assetRoot_;
  std::vector<std::string> searchPaths_;
  std::string writablePath_;
  int lockFd_ = -1;
};

}  // namespace engine
