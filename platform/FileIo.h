// Durable file writes shared by the store facility and Files::copyReplace: write a temporary
// next to the target, fsync it, rename it over the target, fsync the folder. Also the lock that
// keeps a data folder to one running game.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace plat::io {

// Writes data to path atomically (creating missing folders). On failure returns false, leaves
// the old file as it was and, when error is given, says why. A success may still carry a
// warning in error (the folder could not be synced). The temporary file has a name of its own
// (<path>.tmp-XXXXXX), so two writers never rename each other's half-written files.
bool writeAtomic(const std::string& path, std::string_view data, std::string* error = nullptr);
// Files read whole are small (a level file is a few KB): anything larger is refused.
inline constexpr std::size_t kMaxReadBytes = std::size_t{16} << 20;
// A store file, and the backup copy of one: a whole game's store is tens of KB.
inline constexpr std::size_t kMaxStoreBytes = std::size_t{1} << 20;

// Why a file could not be read.
enum class ReadFailure {
  none,
  absent,    // nothing under that name
  notAFile,  // a link, a pipe, a device, a folder: nothing a store or a copy is read from
  tooLarge,  // a regular file over the bound
  io,        // the file may be fine, but opening or reading it failed (EACCES, EIO, EMFILE, ...)
};

struct ReadOptions {
  std::size_t maxBytes = kMaxReadBytes;
  bool followLinks = true;  // false: a link at path is refused (notAFile), wherever it points
};
// How a store's file, or a copy of one, is read: a regular file (no link) within the stores' bound.
inline constexpr ReadOptions kStoreReading{kMaxStoreBytes, false};

// The whole content of a regular file of at most maxBytes; nothing (and why, in error and
// failure) when it cannot be opened or read, is not a regular file (a pipe, a device, a folder)
// or is larger. Opening never blocks; an interrupted open or read is tried again.
std::optional<std::string> readAll(const std::string& path, std::string* error = nullptr, ReadOptions options = {},
                                   ReadFailure* failure = nullptr);
// path.<tag>-<N> with the smallest N >= 1 that does not exist yet.
std::string freeSideName(const std::string& path, std::string_view tag);
// Removes the temporary files that writers of path left behind when they were killed before
// their rename (<path>.tmp and <path>.tmp-*), never following a link. Only safe while no other
// writer of path can be running (the data folder's lock is held).
void removeStaleTemporaries(const std::string& path);

// Every open() of this file layer goes through this function: tests put one in place to make
// opens fail (EINTR, EACCES, EIO, ENOSPC, ...). Null: the system's open. Not thread-safe: set it
// only while no game is running.
using OpenFunction = std::function<int(const char* path, int flags, mode_t mode)>;
void setOpenFunction(OpenFunction open);
// The system's open, for an OpenFunction that passes some opens through.
int systemOpen(const char* path, int flags, mode_t mode);

// One running game per data folder: an advisory lock (flock) on <folder>/sowar.lock, held while
// the object lives. The folder is created (mode 0700) when missing.
class FolderLock {
 public:
  enum class Outcome { taken, heldElsewhere, unusable };
  // Tries once, without waiting. On anything but taken, why says what happened.
  static FolderLock take(const std::string& folder, Outcome& outcome, std::string& why);
  FolderLock() = default;
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

inline constexpr const char* kLockFileName = "sowar.lock";

}  // namespace plat::io
