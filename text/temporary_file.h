#pragma once
// A new file beside a target that replaces the target only when committed, so a
// failed write never leaves a half-written target behind.

#include <filesystem>
#include <system_error>

namespace tessaly {

class TemporaryFileBeside {
 public:
  // Creates an empty file with a fresh name in the target's folder; throws
  // std::filesystem::filesystem_error when the folder does not take one.
  explicit TemporaryFileBeside(const std::filesystem::path& target);
  ~TemporaryFileBeside();
  TemporaryFileBeside(const TemporaryFileBeside&) = delete;
  TemporaryFileBeside& operator=(const TemporaryFileBeside&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Flushes the file to the disk and renames it onto the target, replacing it. On
  // failure the file is removed at destruction and the target stays as it was.
  std::error_code Commit();

 private:
  std::filesystem::path target_;
  std::filesystem::path path_;
  bool committed_ = false;
};

}  // namespace tessaly
