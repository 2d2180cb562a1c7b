#pragma once
// A small file system of its own (tmpfs) mounted on a new folder, to fill up in tests of
// a full disk. Mounting needs root; Mounted() says whether it worked.

#include <filesystem>

namespace tessaly::test {

class TinyFileSystem {
 public:
  TinyFileSystem(std::filesystem::path folder, int kilobytes);
  ~TinyFileSystem();  // unmounts and removes the folder
  TinyFileSystem(const TinyFileSystem&) = delete;
  TinyFileSystem& operator=(const TinyFileSystem&) = delete;

  bool Mounted() const { return mounted_; }
  const std::filesystem::path& Path() const { return folder_; }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
};

// Mounts the folder on itself read-only, so that even root cannot write into it; false
// when that is not permitted. ReadOnlyFolder undoes it when it goes.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::filesystem::path folder);
  ~ReadOnlyFolder();
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  bool ReadOnly() const { return read_only_; }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
  bool read_only_ = false;
};

}  // namespace tessaly::test
