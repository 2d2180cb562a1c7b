/*
 * Reserves a name in the target's own folder for a file still being written. The constructor
 * creates it empty, the caller fills it through its path, and Commit renames it over the target.
 * Until Commit succeeds, the destructor removes it.
 */
#include "packaging/temporary_file.h"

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
  // For "a.zip" and a draw of 4821 the candidate is "a.zip.4821.part".
  name += "." + std::to_string(random() % 1000000) + ".part";
  return target.parent_path() / name;
}

}  // namespace

TemporaryFileBeside::TemporaryFileBeside(const std::filesystem::path& target) : target_(target) {
  std::mt19937 random{std::random_device{}()};
  int error = EEXIST;
  // Only a taken name (EEXIST) earns another try; any other error ends the loop and is thrown.
  for (int attempt = 0; attempt < kNameAttempts && error == EEXIST; ++attempt) {
    const auto candidate = CandidateBeside(target, random);
    // Created like any new file, so the umask decides the archive's permissions.
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      path_ = candidate;
      return;
    }
    error = errno;
  }
  throw std::filesystem::filesystem_error("cannot create a file beside the archive", target,
                                          std::error_code(error, std::generic_category()));
}

TemporaryFileBeside::~TemporaryFileBeside() {
  if (committed_) return;
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

std::error_code TemporaryFileBeside::Commit() {
  std::error_code error;
  std::filesystem::rename(path_, target_, error);
  // A failed rename leaves this false, so the destructor still removes the file.
  committed_ = !error;
  return error;
}

}  // namespace tessaly
