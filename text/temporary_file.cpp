#include "text/temporary_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

namespace tessaly {
namespace {

constexpr int kNameAttempts = 100;

std::filesystem::path CandidateBeside(const std::filesystem::path& target, std::mt19937& random) {
  auto name = target.filename();
  name += "." + std::to_string(random() % 1000000) + ".part";
  return target.parent_path() / name;
}

}  // namespace

TemporaryFileBeside::TemporaryFileBeside(const std::filesystem::path& target) : target_(target) {
  std::mt19937 random{std::random_device{}()};
  int error = EEXIST;
  for (int attempt = 0; attempt < kNameAttempts && error == EEXIST; ++attempt) {
    const auto candidate = CandidateBeside(target, random);
    // Created like any new file, so the umask decides the permissions of the target.
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      path_ = candidate;
      return;
    }
    error = errno;
  }
  throw std::filesystem::filesystem_error("cannot create a file beside", target,
                                          std::error_code(error, std::generic_category()));
}

TemporaryFileBeside::~TemporaryFileBeside() {
  if (committed_) return;
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

// Flushes the content to the disk first: some file systems report a full disk only
// here, and a crash after the rename must not leave an empty target.
std::error_code TemporaryFileBeside::Commit() {
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::error_code(errno, std::generic_category());
  const int synced = ::fsync(fd);
  const int sync_error = errno;
  ::close(fd);
  if (synced != 0) return std::error_code(sync_error, std::generic_category());
  std::error_code error;
  std::filesystem::rename(path_, target_, error);
  committed_ = !error;
  return error;
}

}  // namespace tessaly
