#include "text/temporary_file.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

namespace tessaly {
namespace {

constexpr int kNameAttempts = 100;
constexpr int kNumberDigits = 6;
constexpr std::string_view kPartEnding = ".part";
// A file name holds at most NAME_MAX bytes: the target's name is cut to leave room for
// the number and ending, so every name that can be a target can have its temporary file.
constexpr std::size_t kStemBytes = NAME_MAX - 1 - kNumberDigits - kPartEnding.size();

std::string StemOf(const std::string& target_name) { return target_name.substr(0, kStemBytes); }

std::error_code LastError() { return std::error_code(errno, std::generic_category()); }

std::filesystem::path CandidateBeside(const std::filesystem::path& target, std::mt19937& random) {
  std::string number = std::to_string(random() % 1000000);
  number.insert(0, kNumberDigits - number.size(), '0');
  return target.parent_path() / (StemOf(target.filename().string()) + "." + number + std::string(kPartEnding));
}

// Whether `name` is the name of a temporary file beside a target named `target_name`.
bool IsPartOf(const std::string& name, const std::string& target_name) {
  const std::string stem = StemOf(target_name);
  const std::size_t expected = stem.size() + 1 + kNumberDigits + kPartEnding.size();
  if (name.size() != expected || name.compare(0, stem.size() + 1, stem + ".") != 0 || !name.ends_with(kPartEnding)) {
    return false;
  }
  for (std::size_t i = stem.size() + 1; i < stem.size() + 1 + kNumberDigits; ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
  }
  return true;
}

FileLock CreateLockedFile(const std::filesystem::path& target) {
  std::mt19937 random{std::random_device{}()};
  std::error_code error = std::make_error_code(std::errc::file_exists);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const auto candidate = CandidateBeside(target, random);
    // Created like any new file, so the umask decides the permissions of the target.
    const int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      error = LastError();
      if (errno == EEXIST) continue;
      break;
    }
    // Another run's clean-up may take the new file for a leftover before it is locked.
    if (auto lock = FileLock::Take(candidate, fd)) return std::move(*lock);
  }
  throw std::filesystem::filesystem_error("cannot create a file beside", target, error);
}

// Flushes the folder's entries, so that a rename into it survives a crash.
std::error_code SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return LastError();
  const int synced = ::fsync(fd);
  const std::error_code error = synced == 0 ? std::error_code() : LastError();
  ::close(fd);
  return error;
}

}  // namespace

TemporaryFileBeside::TemporaryFileBeside(const std::filesystem::path& target)
    : target_(target), lock_(CreateLockedFile(target)) {}

TemporaryFileBeside::~TemporaryFileBeside() {
  if (!committed_) lock_.RemoveAndRelease();
}

void TemporaryFileBeside::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(lock_.Descriptor(), bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) throw std::filesystem::filesystem_error("cannot write", target_, LastError());
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// Flushes the content to the disk first: some file systems report a full disk only
// here, and a crash after the rename must not leave an empty target.
std::error_code TemporaryFileBeside::Commit() {
  if (::fsync(lock_.Descriptor()) != 0) return LastError();
  std::error_code error;
  std::filesystem::rename(Path(), target_, error);
  if (error) return error;
  committed_ = true;
  return SyncFolder(target_.parent_path());
}

void TemporaryFileBeside::RemoveStale(const std::filesystem::path& target) {
  const std::string target_name = target.filename().string();
  const auto folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!IsPartOf(entry.path().filename().string(), target_name)) continue;
    const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) continue;
    if (auto lock = FileLock::Take(entry.path(), fd)) lock->RemoveAndRelease();
  }
}

void ReplaceFile(const std::filesystem::path& path, std::string_view bytes) {
  TemporaryFileBeside file(path);
  file.Write(bytes);
  if (const auto error = file.Commit()) throw std::filesystem::filesystem_error("cannot write", path, error);
}

}  // namespace tessaly
