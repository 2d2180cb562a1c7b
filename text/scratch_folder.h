#pragma once
// A fresh private folder under the system's temporary folder, removed with its contents.

#include <filesystem>
#include <string>

namespace tessaly {

class ScratchFolder {
 public:
  // Throws std::runtime_error when no folder can be created.
  explicit ScratchFolder(const std::string& prefix = "tessaly");
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace tessaly
