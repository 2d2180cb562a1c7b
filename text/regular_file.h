#pragma once
// Documents are plain files. A link may be swapped to point anywhere, a folder or device
// never reads as a document, a pipe blocks whoever opens it and a device such as
// /dev/zero never ends: each is refused, saying what it is.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

namespace tessaly {

enum class FileKind { kRegular, kSymbolicLink, kFolder, kPipe, kDevice, kSocket };

// The kind a file's mode (st_mode) gives.
FileKind KindOfMode(mode_t mode);
// What lies at `path`, the last step not followed; nullopt when nothing can be found there.
std::optional<FileKind> KindAt(const std::filesystem::path& path);
// The same, with the system's reason when nothing can be found there (ENOENT, but also
// EACCES for a folder on the way that may not be searched).
std::optional<FileKind> KindAt(const std::filesystem::path& path, std::error_code& reason);

class NotRegularFile : public std::runtime_error {
 public:
  NotRegularFile(std::filesystem::path path, FileKind kind);
  const std::filesystem::path& Path() const { return path_; }
  FileKind Kind() const { return kind_; }

 private:
  std::filesystem::path path_;
  FileKind kind_;
};

// A plain file open for reading: opened without blocking and without following a link
// at the last step, so what was checked is what is read.
class RegularFile {
 public:
  // Throws NotRegularFile for anything else, std::filesystem::filesystem_error naming the
  // file and the system's reason when it cannot be opened.
  explicit RegularFile(const std::filesystem::path& path);
  ~RegularFile();
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  int Descriptor() const { return fd_; }
  // Reads up to `size` bytes into `buffer`; 0 at the end. Throws
  // std::filesystem::filesystem_error naming the file.
  std::size_t Read(char* buffer, std::size_t size);
  // The rest of the file. Throws as Read does.
  std::string ReadAll();

 private:
  std::filesystem::path path_;
  int fd_;
};

}  // namespace tessaly
