#include "text/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace tessaly {
namespace {

constexpr int kAttempts = 100;

UnusableLock Refused(const std::filesystem::path& path, int error) {
  return UnusableLock(path, std::nullopt, std::error_code(error, std::generic_category()));
}

UnusableLock NotPlain(const std::filesystem::path& path, FileKind kind) { return UnusableLock(path, kind, {}); }

// Anything but a plain file at the path is refused before it is opened: a pipe would
// block, a device may act on being opened.
void RefuseOtherKinds(const std::filesystem::path& path) {
  const auto kind = KindAt(path);
  if (kind && *kind != FileKind::kRegular) throw NotPlain(path, *kind);
}

// Opens the path for writing, creating it, else for reading; the error that tells why
// when neither works. Unwritable folders refuse the creation (EACCES) and then have no
// file to read (ENOENT): the first reason is the real one.
int OpenEitherWay(const std::filesystem::path& path) {
  constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
  if (fd >= 0 || errno != EACCES) return fd;
  fd = open(path.c_str(), O_RDONLY | kFlags);
  if (fd < 0 && errno == ENOENT) errno = EACCES;
  return fd;
}

bool SameFile(int fd, const std::filesystem::path& path) {
  struct stat opened = {};
  struct stat named = {};
  return fstat(fd, &opened) == 0 && lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

// Opens the lock file, creating it when missing. In a folder shared by a group the file
// may be another user's: a lock needs no write access, so reading is enough to take or
// test it, and ours is left readable to all for the same reason, whatever the umask.
// Whatever lies at the path is checked again on the open file, for it may have been
// swapped in between.
int OpenLockFile(const std::filesystem::path& path) {
  RefuseOtherKinds(path);
  const int fd = OpenEitherWay(path);
  if (fd < 0) {
    const int error = errno;
    RefuseOtherKinds(path);  // ELOOP for a link, EISDIR for a folder
    throw Refused(path, error);
  }
  struct stat info = {};
  if (fstat(fd, &info) != 0) {
    const int error = errno;
    close(fd);
    throw Refused(path, error);
  }
  if (!S_ISREG(info.st_mode)) {
    close(fd);
    throw NotPlain(path, KindOfMode(info.st_mode));
  }
  if (info.st_uid == geteuid()) fchmod(fd, (info.st_mode & 07777) | S_IRUSR | S_IRGRP | S_IROTH);
  return fd;
}

}  // namespace

UnusableLock::UnusableLock(std::filesystem::path path, std::optional<FileKind> kind, std::error_code reason)
    : std::runtime_error(path.string() + ": " + (kind ? std::string("not a regular file") : reason.message())),
      path_(std::move(path)),
      kind_(kind),
      reason_(reason) {}

std::optional<FileLock> FileLock::Take(std::filesystem::path path, int fd) {
  int locked;
  while ((locked = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (locked != 0 || !SameFile(fd, path)) {
    close(fd);
    return std::nullopt;
  }
  return FileLock(std::move(path), fd);
}

FileLock::FileLock(FileLock&& other) noexcept : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    Release();
    path_ = std::move(other.path_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FileLock::~FileLock() { Release(); }

void FileLock::RemoveAndRelease() {
  if (fd_ < 0) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
  Release();
}

void FileLock::Release() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

std::optional<FileLock> LockFile(const std::filesystem::path& path) {
  // A holder that removed the file as it let go leaves us a file nobody else will lock:
  // open the path afresh until the file we lock is the one it names.
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const int fd = OpenLockFile(path);
    if (auto lock = FileLock::Take(path, fd)) return lock;
    struct stat named = {};
    if (lstat(path.c_str(), &named) == 0) return std::nullopt;  // still there: held by someone else
  }
  return std::nullopt;
}

std::optional<FileLock> LockFolder(const std::filesystem::path& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  return FileLock::Take(path, fd);
}

}  // namespace tessaly
