#include "platform/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

namespace plat::io {

namespace fs = std::filesystem;

namespace {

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

}  // namespace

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
  // The temporary name is never followed: whatever lies there (a stale temporary, or a link
  // planted to make this write go elsewhere) is removed, and the file is created anew.
  std::string tmp = path + ".tmp";
  if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) {
    setError(error, "cannot remove the stale " + tmp);
    return false;
  }
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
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

std::optional<std::string> readAll(const std::string& path, std::string* error, std::size_t maxBytes) {
  // O_NONBLOCK: opening a named pipe must not wait for a writer; only regular files are read.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    setError(error, "cannot open " + path);
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    setError(error, "cannot inspect " + path);
    ::close(fd);
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    if (error) *error = path + " is not a regular file";
    ::close(fd);
    return std::nullopt;
  }
  auto tooLarge = [&] {
    if (error) *error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
    ::close(fd);
    return std::nullopt;
  };
  if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > maxBytes) return tooLarge();
  std::string out;
  out.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      setError(error, "cannot read " + path);
      ::close(fd);
      return std::nullopt;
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

}  // namespace plat::io
