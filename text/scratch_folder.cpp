/*
 * Creates a folder under a fresh name, locks it, and deletes it through that lock at destruction.
 * The temporary folder is checked before anything is created in it, the new folder once it is
 * locked. Clean-up picks leftovers by name and owner and removes those whose lock it can take.
 */
#include "text/scratch_folder.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "text/private_folder.h"

namespace tessaly {
namespace {

constexpr std::size_t kRandomPartLength = 6;  // mkdtemp's XXXXXX
constexpr int kAttempts = 100;

FileLock CreateLockedFolder(const std::string& prefix) {
  const auto folder = TemporaryFolder();
  // Another user who may rename what lies there could swap our folder for one of theirs.
  CheckSharedFolder(folder);
  const std::string pattern = (folder / (prefix + "-XXXXXX")).string();
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // mkdtemp writes the chosen name over the X's, so each attempt needs a fresh copy of the
    // pattern.
    std::string path = pattern;
    if (!mkdtemp(path.data())) {
      throw std::filesystem::filesystem_error("cannot create a temporary folder", folder,
                                              std::error_code(errno, std::generic_category()));
    }
    // Another run's clean-up may take the new folder for a leftover before it is locked.
    if (auto lock = LockFolder(path)) {
      CheckPrivateFolder(lock->Descriptor(), path);
      return std::move(*lock);
    }
  }
  throw std::filesystem::filesystem_error("cannot keep a temporary folder", pattern,
                                          std::make_error_code(std::errc::resource_unavailable_try_again));
}

bool IsOwnFolder(const std::filesystem::directory_entry& entry, const std::string& prefix) {
  const std::string name = entry.path().filename().string();
  // With the prefix "tessaly" a name must have 7 + 1 + 6 = 14 characters, so "tessaly-old-Ab12Cd"
  // with its 18 is left alone.
  if (name.size() != prefix.size() + 1 + kRandomPartLength || name.compare(0, prefix.size() + 1, prefix + "-") != 0) {
    return false;
  }
  struct stat info = {};
  return lstat(entry.path().c_str(), &info) == 0 && !PrivateFolderFault(info);
}

}  // namespace

std::filesystem::path TemporaryFolder() {
  const char* configured = std::getenv("TMPDIR");
  return configured && *configured ? std::filesystem::path(configured) : std::filesystem::path("/tmp");
}

ScratchFolder::ScratchFolder(const std::string& prefix) : lock_(CreateLockedFolder(prefix)) {}

ScratchFolder::~ScratchFolder() { lock_.RemoveAndRelease(); }

void ScratchFolder::RemoveStale(const std::string& prefix) {
  std::error_code error;
  // A temporary folder that cannot be opened sets `error` and gives an empty loop, so nothing is
  // removed.
  for (const auto& entry : std::filesystem::directory_iterator(TemporaryFolder(), error)) {
    if (!IsOwnFolder(entry, prefix)) continue;
    if (auto lock = LockFolder(entry.path())) lock->RemoveAndRelease();
  }
}

}  // namespace tessaly
