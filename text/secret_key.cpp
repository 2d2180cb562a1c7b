/*
 * Makes the key file if it is missing, then reads the key from the file even when this call made
 * it. That last read gives runs that start together the same key, since only one of them can put
 * its draft in place. Owner, permissions and size are checked on the open descriptor before the
 * key is returned.
 */
#include "text/secret_key.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "text/random_bytes.h"

namespace tessaly {
namespace {

constexpr std::size_t kKeySize = 32;

[[noreturn]] void Throw(const std::filesystem::path& path, int error) {
  throw std::filesystem::filesystem_error("cannot use the key", path, std::error_code(error, std::generic_category()));
}

std::string RandomKey(const std::filesystem::path& path) {
  try {
    return RandomBytes(kKeySize);
  } catch (const std::system_error& error) {
    Throw(path, error.code().value());
  }
}

// Writes a new key beside its place and links it there: a run at the same time that
// made its key first wins, and no one ever reads a key half written.
void MakeKey(const std::filesystem::path& path) {
  const std::filesystem::path draft = path.string() + ".new-" + std::to_string(getpid());
  const int fd = open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) Throw(draft, errno);
  const std::string key = RandomKey(path);
  const bool written = write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && fsync(fd) == 0;
  const int error = errno;
  close(fd);
  // Unlike rename, link never replaces an existing file. EEXIST therefore means another run's key
  // is already in place and counts as success: the draft is dropped and ReadKey takes the other
  // key.
  const bool linked = written && (link(draft.c_str(), path.c_str()) == 0 || errno == EEXIST);
  // Kept because unlink may change errno.
  const int link_error = errno;
  unlink(draft.c_str());
  if (!written) Throw(draft, error);
  if (!linked) Throw(path, link_error);
}

std::string ReadKey(const std::filesystem::path& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) Throw(path, errno);
  struct stat info = {};
  std::string key(kKeySize, '\0');
  int fault = 0;
  if (fstat(fd, &info) != 0) {
    fault = errno;
  } else if (!S_ISREG(info.st_mode) || info.st_uid != geteuid() || (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    fault = EPERM;
  } else if (info.st_size != static_cast<off_t>(kKeySize) ||
             read(fd, key.data(), key.size()) != static_cast<ssize_t>(key.size())) {
    // Stands for a file that is not exactly 32 bytes long and for a short or failed read.
    fault = EBADMSG;
  }
  close(fd);
  if (fault != 0) Throw(path, fault);
  return key;
}

}  // namespace

std::string SecretKey(const std::filesystem::path& folder, const std::string& name) {
  const auto path = folder / name;
  struct stat info = {};
  if (lstat(path.c_str(), &info) != 0) {
    // Only a missing file leads to a new key.
    if (errno != ENOENT) Throw(path, errno);
    MakeKey(path);
  }
  return ReadKey(path);
}

}  // namespace tessaly
