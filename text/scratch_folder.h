#pragma once
// A fresh private folder under the system's temporary folder, removed with its contents.
// The folder stays locked while it lives, so a later run can tell the folder of a process
// that died from one still in use, and remove only the former.

#include <filesystem>
#include <string>

#include "text/file_lock.h"

namespace tessaly {

// The system's temporary folder: $TMPDIR, or /tmp when it is unset or empty.
std::filesystem::path TemporaryFolder();

class ScratchFolder {
 public:
  // A folder named `prefix` + "-" + six random characters in the temporary folder.
  // Throws std::filesystem::filesystem_error naming the folder and the system's reason
  // when no folder can be created, UnsafeFolder (text/private_folder.h) when the
  // temporary folder lets other users swap ours.
  explicit ScratchFolder(const std::string& prefix = "tessaly");
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return lock_.Path(); }

  // Removes the current user's folders of that prefix that no live process holds.
  static void RemoveStale(const std::string& prefix);

 private:
  FileLock lock_;
};

}  // namespace tessaly
