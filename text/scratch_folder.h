#pragma once
// A fresh private folder under the system's temporary folder, removed with its contents.
// The folder stays locked while it lives, so a later run can tell the folder of a process
// that died from one still in use, and remove only the former.

#include <filesystem>
#include <string>

#include "text/file_lock.h"

namespace tessaly {

class ScratchFolder {
 public:
  // A folder named `prefix` + "-" + six random characters. Throws
  // std::filesystem::filesystem_error when no folder can be created.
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
