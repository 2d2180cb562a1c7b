#pragma once
// The command file SQLCommand.SQL. Statements are written to a temporary file beside
// it, which takes the command file's name only when the run succeeds; a run that fails,
// stops or dies midway therefore never leaves a partial command file behind.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "text/temporary_file.h"

namespace tessaly {

class CommandFile {
 public:
  // Removes any existing command file and opens a fresh temporary file. Throws
  // std::runtime_error naming the file when it cannot be created.
  explicit CommandFile(const std::filesystem::path& path);
  ~CommandFile();  // erases the temporary file unless committed
  CommandFile(const CommandFile&) = delete;
  CommandFile& operator=(const CommandFile&) = delete;

  // Writes one statement followed by CR LF. Throws std::runtime_error on a write error.
  void WriteStatement(const std::string& statement);
  // Closes the file and gives it the command file's name. Throws on failure.
  void Commit();
  // Closes and erases the temporary file.
  void Erase();

 private:
  std::filesystem::path path_;
  std::optional<TemporaryFileBeside> temporary_;
  std::FILE* file_ = nullptr;
};

}  // namespace tessaly
