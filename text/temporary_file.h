#pragma once
// A new file beside a target that replaces the target only when committed, so a
// failed write never leaves a half-written target behind. The file is named after the
// target ("SQLCommand.SQL.123456.part", the target's name cut short when it is too long
// to take the ending) and stays locked while it lives, so a later run
// can tell the leftover of a process that died from a file still being written.

#include <filesystem>
#include <string_view>
#include <system_error>

#include "text/file_lock.h"

namespace tessaly {

class TemporaryFileBeside {
 public:
  // Creates an empty file with a fresh name in the target's folder; throws
  // std::filesystem::filesystem_error when the folder does not take one.
  explicit TemporaryFileBeside(const std::filesystem::path& target);
  ~TemporaryFileBeside();  // removes the file unless committed
  TemporaryFileBeside(const TemporaryFileBeside&) = delete;
  TemporaryFileBeside& operator=(const TemporaryFileBeside&) = delete;

  const std::filesystem::path& Path() const { return lock_.Path(); }
  const std::filesystem::path& Target() const { return target_; }
  // Appends the bytes. Throws std::filesystem::filesystem_error naming the target and
  // the system's reason, such as a full disk.
  void Write(std::string_view bytes);
  // Flushes the file to the disk and renames it onto the target, replacing it, then
  // flushes the folder so the new name survives a crash. On failure the file is removed
  // at destruction and the target stays as it was.
  std::error_code Commit();

  // Removes the files beside `target` that an earlier process left half-written.
  static void RemoveStale(const std::filesystem::path& target);

 private:
  std::filesystem::path target_;
  FileLock lock_;
  bool committed_ = false;
};

// Writes the bytes through a temporary file beside `path` that then replaces it, so the
// file is either whole or as it was. Throws std::filesystem::filesystem_error naming the
// file and the system's reason.
void ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tessaly
