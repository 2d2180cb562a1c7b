#pragma once
// An exclusive advisory lock (flock) on a file or folder of our own. The kernel drops it
// when its holder closes it or dies, so a lock that can be taken proves that no live
// process uses the file any more: that is how a run tells its own leftovers from the
// files of a run still at work.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "text/regular_file.h"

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

// Why a lock file cannot be used: something else lies at its path (a pipe, a link, a
// folder that someone planted there), or the system refused to create or open it.
class UnusableLock : public std::runtime_error {
 public:
  UnusableLock(std::filesystem::path path, std::optional<FileKind> kind, std::error_code reason);
  const std::filesystem::path& Path() const { return path_; }
  // What lies there instead of a plain file; nullopt when the system refused.
  const std::optional<FileKind>& Kind() const { return kind_; }
  const std::error_code& Reason() const { return reason_; }

 private:
  std::filesystem::path path_;
  std::optional<FileKind> kind_;
  std::error_code reason_;
};

// The lock file at `path`, created when missing; nullopt when another process holds it.
// Never blocks, and never follows a link. Throws UnusableLock when the file is no plain
// file or cannot be created or opened.
std::optional<FileLock> LockFile(const std::filesystem::path& path);

// The lock on an existing folder; nullopt when another process holds it or it is gone.
std::optional<FileLock> LockFolder(const std::filesystem::path& path);

}  // namespace tessaly
