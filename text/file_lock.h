#pragma once
// An exclusive advisory lock (flock) on a file or folder of our own. The kernel drops it
// when its holder closes it or dies, so a lock that can be taken proves that no live
// process uses the file any more: that is how a run tells its own leftovers from the
// files of a run still at work.

#include <filesystem>
#include <optional>

namespace tessaly {

class FileLock {
 public:
  // Takes the lock on `fd`, an open descriptor of `path` that the lock then owns. Returns
  // nullopt, closing `fd`, when another open file holds the lock or `path` no longer
  // names that file (its last holder removed it before letting go).
  static std::optional<FileLock> Take(std::filesystem::path path, int fd);

  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  ~FileLock();  // releases the lock and leaves the file

  const std::filesystem::path& Path() const { return path_; }
  int Descriptor() const { return fd_; }
  // Removes the file, or the folder with its contents, while still holding it, then
  // releases it; whoever was waiting for it then finds it gone.
  void RemoveAndRelease();

 private:
  FileLock(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) {}
  void Release();

  std::filesystem::path path_;
  int fd_ = -1;
};

// The lock file at `path`, created when missing; nullopt when another process holds it.
// Throws std::filesystem::filesystem_error when the file cannot be created or opened.
std::optional<FileLock> LockFile(const std::filesystem::path& path);

// The lock on an existing folder; nullopt when another process holds it or it is gone.
std::optional<FileLock> LockFolder(const std::filesystem::path& path);

}  // namespace tessaly
