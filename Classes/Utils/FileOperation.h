// The game's file façade: its own files in the writable directory, and the shipped assets read
// through the asset search paths.
#pragma once

#include <cstddef>
#include <string>

class FileOperation {
 public:
  // Replaces writable directory + name with content, scrambled when asked; false when it cannot.
  static bool writeToFile(const std::string& name, const std::string& content, bool scrambled);
  // The file writable directory + name (unscrambled when asked); empty when it cannot be read.
  static std::string readFromFile(const std::string& name, bool scrambled);
  // readFromFile, with error set to 0 when the file was read, else the reason as an errno value
  // (ENOENT for a missing file, EACCES for one the player may not read, ...).
  static std::string readFromFile(const std::string& name, bool scrambled, int* error);
  // The full path of name in the writable directory.
  static std::string writablePath(const std::string& name);
  // The whole asset found in the search paths; empty when missing, and empty (logged) for an
  // absolute name or one with a ".." segment, which could reach outside the assets.
  static std::string readBundledFile(std::string name);
  // The same with a size cap of the caller's: a larger asset reads as empty (logged).
  static std::string readBundledFile(std::string name, size_t limit);
  // readBundledFile for a word list, which may be far larger than the other text assets.
  static std::string readBundledWordList(std::string name);
  // True when name is relative and has no ".." segment (nor a NUL byte).
  static bool isSafeAssetName(const std::string& name);
};
