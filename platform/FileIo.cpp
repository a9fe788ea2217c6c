#include "platform/FileIo.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <random>
#include <utility>

namespace plat::io {

namespace fs = std::filesystem;

namespace {

OpenFunction& openFunction() {
  static OpenFunction fn;
  return fn;
}

int openFile(const char* path, int flags, mode_t mode = 0) {
  for (;;) {
    const OpenFunction& fn = openFunction();
    int fd = fn ? fn(path, flags, mode) : ::open(path, flags, mode);
    if (fd >= 0 || errno != EINTR) return fd;  // an interrupted open is tried again
  }
}

void setError(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
}

bool writeFully(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Under a file-size limit (ulimit -f) a write past it raises SIGXFSZ, which ends the process.
// Ignored, the write fails with EFBIG instead and the flush fails as on a full disk.
void ignoreFileSizeSignal() {
  static const bool ignored = [] { return std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR; }();
  (void)ignored;
}

bool syncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Six letters or digits, different in every writer and every call.
std::string uniqueSuffix() {
  static const char* chars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937_64 rng = [] {
    std::random_device device;
    std::seed_seq seq{device(), device(), static_cast<unsigned>(::getpid())};
    return std::mt19937_64(seq);
  }();
  std::string out(6, 'x');
  for (char& c : out) c = chars[rng() % 62];
  return out;
}

constexpr std::string_view kTemporaryTag = ".tmp";

}  // namespace

void setOpenFunction(OpenFunction open) { openFunction() = std::move(open); }

int systemOpen(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

bool writeAtomic(const std::string& path, std::string_view data, std::string* error) {
  if (error) error->clear();
  fs::path target(path);
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    if (error) *error = "cannot create folder " + folder.string() + ": " + ec.message();
    return false;
  }
  ignoreFileSizeSignal();
  // The temporary has a name of its own, created anew (O_EXCL: whatever lies under a name, a
  // link planted there among them, is never opened); a name taken is passed over.
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    tmp = path + std::string(kTemporaryTag) + "-" + uniqueSuffix();
    fd = openFile(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    setError(error, "cannot create " + tmp);
    return false;
  }
  if (!writeFully(fd, data) || ::fsync(fd) != 0) {
    setError(error, "cannot write " + tmp);
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    setError(error, "cannot close " + tmp);
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    setError(error, "cannot rename " + tmp + " to " + path);
    ::unlink(tmp.c_str());
    return false;
  }
  if (!syncFolder(folder.string())) {
    // The new content is in place; only its durability across a power cut is in doubt.
    setError(error, "warning: cannot sync folder " + folder.string());
  }
  return true;
}

std::optional<std::string> readAll(const std::string& path, std::string* error, ReadOptions options,
                                   ReadFailure* failure) {
  auto fail = [&](ReadFailure why, const std::string& what, bool withErrno) -> std::optional<std::string> {
    if (failure) *failure = why;
    if (withErrno)
      setError(error, what);
    else if (error)
      *error = what;
    return std::nullopt;
  };
  if (failure) *failure = ReadFailure::none;
  // O_NONBLOCK: opening a named pipe must not wait for a writer; only regular files are read.
  int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (options.followLinks ? 0 : O_NOFOLLOW);
  int fd = openFile(path.c_str(), flags);
  if (fd < 0) {
    int code = errno;
    struct stat st {};
    if ((code == ENOENT || code == ENOTDIR) && ::lstat(path.c_str(), &st) != 0)
      return fail(ReadFailure::absent, "no file " + path, false);
    errno = code;
    // A link (refused, dangling or looping) or a special file without a device behind it.
    if (code == ELOOP || code == ENOENT || code == ENXIO || code == ENODEV || code == ENOTDIR)
      return fail(ReadFailure::notAFile, "cannot open " + path, true);
    return fail(ReadFailure::io, "cannot open " + path, true);
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int code = errno;
    ::close(fd);
    errno = code;
    return fail(ReadFailure::io, "cannot inspect " + path, true);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(ReadFailure::notAFile, path + " is not a regular file", false);
  }
  const std::size_t maxBytes = options.maxBytes;
  auto tooLarge = [&] {
    ::close(fd);
    return fail(ReadFailure::tooLarge, path + " is larger than " + std::to_string(maxBytes) + " bytes", false);
  };
  if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > maxBytes) return tooLarge();
  std::string out;
  out.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int code = errno;
      ::close(fd);
      errno = code;
      return fail(ReadFailure::io, "cannot read " + path, true);
    }
    if (n == 0) break;
    if (static_cast<std::size_t>(n) > maxBytes - out.size()) return tooLarge();  // it grew
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

std::string freeSideName(const std::string& path, std::string_view tag) {
  for (int n = 1;; ++n) {
    std::string name = path + "." + std::string(tag) + "-" + std::to_string(n);
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0) return name;  // free (or unusable: the rename will say)
  }
}

void removeStaleTemporaries(const std::string& path) {
  fs::path target(path);
  std::string folder = target.parent_path().empty() ? "." : target.parent_path().string();
  const std::string stem = target.filename().string() + std::string(kTemporaryTag);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name.substr(0, stem.size()) != stem) continue;
    std::string_view rest = name.substr(stem.size());
    if (!rest.empty() && rest.front() != '-') continue;
    std::string stale = folder + "/" + std::string(name);
    struct stat st {};
    // Files and links only (unlink removes a link itself); a folder there is left alone.
    if (::lstat(stale.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(stale.c_str());
  }
  ::closedir(dir);
}

// ---- FolderLock ------------------------------------------------------------------------------
namespace {

// Creates the missing folders of path, each with mode 0700 (the game's data is the player's
// alone); folders already there are left as they are.
bool makeFolders(const std::string& path, std::string& why) {
  std::string built;
  std::size_t at = 0;
  while (at <= path.size()) {
    std::size_t next = path.find('/', at);
    if (next == std::string::npos) next = path.size();
    built = path.substr(0, next);
    at = next + 1;
    if (built.empty() || built == "." || built == "..") continue;
    if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) {
      why = "cannot create the folder " + built + ": " + std::strerror(errno);
      return false;
    }
    struct stat st {};
    if (::stat(built.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      why = built + " is not a folder";
      return false;
    }
  }
  return true;
}

}  // namespace

FolderLock FolderLock::take(const std::string& folder, Outcome& outcome, std::string& why) {
  FolderLock lock;
  outcome = Outcome::unusable;
  why.clear();
  if (!makeFolders(folder, why)) return lock;
  const std::string file = folder + "/" + kLockFileName;
  int fd = openFile(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) {
    why = "cannot open " + file + ": " + std::strerror(errno);
    return lock;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = file + " is not a regular file";
    ::close(fd);
    return lock;
  }
  int rc;
  do rc = ::flock(fd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc != 0 && errno == EWOULDBLOCK) {
    why = "another copy of the game is using the data folder " + folder;
    char pid[32] = {};
    ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
    if (n > 0 && pid[n - 1] == '\n') {
      pid[n - 1] = 0;
      why += " (process " + std::string(pid) + ")";
    }
    ::close(fd);
    outcome = Outcome::heldElsewhere;
    return lock;
  }
  if (rc != 0) {
    // A file system without locks: the game runs, as it did before there was a lock.
    why = "warning: cannot lock " + file + ": " + std::strerror(errno);
  }
  // Who holds it, for the message of a second copy.
  std::string self = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, self.data(), self.size(), 0);
  lock.fd_ = fd;
  outcome = Outcome::taken;
  return lock;
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace plat::io
