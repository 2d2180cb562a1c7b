/*
 * Opens a path first and judges the open descriptor afterwards, so a file swapped in at that path
 * in between cannot change what is read. The constructor either ends with a descriptor of a
 * regular file, which the object owns until destruction, or throws. Looking up a kind by path is
 * separate and opens nothing.
 */
#include "text/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tessaly {
namespace {

// Takes the reason from errno, so call it before anything that may change errno.
std::filesystem::filesystem_error SystemError(const char* what, const std::filesystem::path& path) {
  return std::filesystem::filesystem_error(what, path, std::error_code(errno, std::generic_category()));
}

}  // namespace

FileKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::kRegular;
  if (S_ISLNK(mode)) return FileKind::kSymbolicLink;
  if (S_ISDIR(mode)) return FileKind::kFolder;
  if (S_ISFIFO(mode)) return FileKind::kPipe;
  if (S_ISSOCK(mode)) return FileKind::kSocket;
  return FileKind::kDevice;
}

std::optional<FileKind> KindAt(const std::filesystem::path& path) {
  std::error_code ignored;
  return KindAt(path, ignored);
}

std::optional<FileKind> KindAt(const std::filesystem::path& path, std::error_code& reason) {
  struct stat info = {};
  if (::lstat(path.c_str(), &info) != 0) {
    reason = std::error_code(errno, std::generic_category());
    return std::nullopt;
  }
  reason.clear();
  return KindOfMode(info.st_mode);
}

NotRegularFile::NotRegularFile(std::filesystem::path path, FileKind kind)
    : std::runtime_error(path.string() + ": not a regular file"), path_(std::move(path)), kind_(kind) {}

RegularFile::RegularFile(const std::filesystem::path& path)
    : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC)) {
  // O_NOFOLLOW makes open fail with ELOOP on a link; O_NONBLOCK keeps a pipe without a writer from
  // holding up the open.
  if (fd_ < 0) {
    if (errno == ELOOP) throw NotRegularFile(path, FileKind::kSymbolicLink);
    throw SystemError("cannot open", path);
  }
  struct stat info = {};
  if (::fstat(fd_, &info) != 0) {
    // Built before close, which may set errno anew. The destructor does not run when a constructor
    // throws, so the descriptor is closed here.
    const auto error = SystemError("cannot examine", path);
    ::close(fd_);
    throw error;
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd_);
    throw NotRegularFile(path, KindOfMode(info.st_mode));
  }
}

RegularFile::~RegularFile() { ::close(fd_); }

std::size_t RegularFile::Read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t count = ::read(fd_, buffer, size);
    if (count >= 0) return static_cast<std::size_t>(count);
    if (errno != EINTR) throw SystemError("cannot read", path_);
  }
}

std::string RegularFile::ReadAll() {
  std::string bytes;
  // A file of 100,000 bytes typically takes three reads: 65,536, then 34,464, then the 0 that ends
  // the loop.
  std::string buffer(std::size_t{64} * 1024, '\0');
  while (const std::size_t count = Read(buffer.data(), buffer.size())) bytes.append(buffer.data(), count);
  return bytes;
}

}  // namespace tessaly
