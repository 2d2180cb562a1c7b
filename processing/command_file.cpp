/*
 * Builds a command file under a temporary name and moves it into place once complete. The
 * constructor opens the temporary file, WriteStatement adds statements ended by CR LF, and Commit
 * flushes, closes and renames it. Without a successful Commit, Erase discards the temporary file.
 */
#include "processing/command_file.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace tessaly {
namespace {

std::runtime_error FileError(const char* action, const std::filesystem::path& path) {
  return std::runtime_error(std::string("cannot ") + action + " " + path.string() + ": " + std::strerror(errno));
}

}  // namespace

CommandFile::CommandFile(std::filesystem::path path) : path_(std::move(path)) {
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
  // Same directory as the target, so the rename in Commit stays on one file system.
  std::string pattern = path_.string() + ".XXXXXX";
  const int descriptor = mkstemp(pattern.data());
  if (descriptor < 0) throw FileError("create", path_);
  temporary_path_ = pattern;
  file_ = fdopen(descriptor, "wb");
  if (!file_) {
    close(descriptor);
    // A throwing constructor gets no destructor call, so the temporary file is removed here.
    Erase();
    throw FileError("create", path_);
  }
}

CommandFile::~CommandFile() { Erase(); }

void CommandFile::WriteStatement(const std::string& statement) {
  if (!file_ || std::fwrite(statement.data(), 1, statement.size(), file_) != statement.size() ||
      std::fputs("\r\n", file_) == EOF) {
    throw FileError("write", temporary_path_);
  }
}

void CommandFile::Commit() {
  if (!file_) throw std::logic_error("command file already closed");
  const bool written = std::fflush(file_) == 0 && fsync(fileno(file_)) == 0;
  const bool closed = std::fclose(file_) == 0;
  // Cleared even after a failed close, because Erase must not close the stream twice.
  file_ = nullptr;
  if (!written || !closed) throw FileError("write", temporary_path_);
  // mkstemp gives access to the owner alone; the mode becomes 0644 before the final name appears.
  std::filesystem::permissions(temporary_path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                                    std::filesystem::perms::group_read | std::filesystem::perms::others_read);
  std::filesystem::rename(temporary_path_, path_);
  // Empty means Erase has nothing left to remove.
  temporary_path_.clear();
}

void CommandFile::Erase() {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!temporary_path_.empty()) {
    std::error_code ignored;
    std::filesystem::remove(temporary_path_, ignored);
    temporary_path_.clear();
  }
}

}  // namespace tessaly
