// The store's files as the file system holds them, checked before SQLite opens anything: the store
// and its side files (-journal, -wal, -shm) must be regular files of ours, never links, FIFOs,
// devices or folders, and a new store is made readable by the player alone.
#pragma once

#include <string>

namespace engine::store_file {

// What prepare() found.
enum class Ready {
  ok,          // the store is a regular file (made empty, mode 0600, when it was missing)
  unreadable,  // the store exists but cannot be opened (no permission): leave it alone
  failed,      // the store could not be made (a missing folder, a full disk)
};

// Moves anything at path or beside it that is not a regular file out of the way (links are
// removed, never followed; other kinds are moved to a ".corrupt-" name), then makes sure the
// store exists as a regular file of mode 0600. error holds the reason for unreadable and failed.
Ready prepare(const std::string& path, std::string& error);
// Moves the store at path and its side files to "<path>.corrupt-<time>" (their suffixes kept); the
// name it moved the store to, or "" when it could not.
std::string setAside(const std::string& path);
// True when something (of any kind) is at path.
bool exists(const std::string& path);

}  // namespace engine::store_file
