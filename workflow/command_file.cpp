#include "workflow/command_file.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace tessaly {
namespace {

std::runtime_error FileError(const char* action, const std::filesystem::path& path, int error) {
  return std::runtime_error(std::string("cannot ") + action + " " + path.string() + ": " + std::strerror(error));
}

}  // namespace

CommandFile::CommandFile(const std::filesystem::path& path) : path_(path) {
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
  try {
    temporary_.emplace(path_);
  } catch (const std::filesystem::filesystem_error& error) {
    throw FileError("create", path_, error.code().value());
  }
  file_ = std::fopen(temporary_->Path().c_str(), "wb");
  if (!file_) {
    const int error = errno;
    temporary_.reset();
    throw FileError("create", path_, error);
  }
}

CommandFile::~CommandFile() { Erase(); }

void CommandFile::WriteStatement(const std::string& statement) {
  if (!file_ || std::fwrite(statement.data(), 1, statement.size(), file_) != statement.size() ||
      std::fputs("\r\n", file_) == EOF) {
    throw FileError("write", path_, errno);
  }
}

void CommandFile::Commit() {
  if (!file_) throw std::logic_error("command file already closed");
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!closed) throw FileError("write", path_, errno);
  if (const auto error = temporary_->Commit()) throw FileError("write", path_, error.value());
  temporary_.reset();
}

void CommandFile::Erase() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  temporary_.reset();
}

}  // namespace tessaly
