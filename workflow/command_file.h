#pragma once
// The command file SQLCommand.SQL. Statements are written to a temporary file beside
// it, which takes the command file's name only when the run succeeds; a run that fails,
// stops or dies midway therefore never leaves a partial command file behind.

#include <filesystem>
#include <optional>
#include <string>

#include "text/temporary_file.h"
#include "workflow/content_digest.h"

namespace tessaly {

class CommandFile {
 public:
  // Removes any existing command file and opens a fresh temporary file. Throws
  // std::filesystem::filesystem_error naming the file when it cannot be created.
  explicit CommandFile(const std::filesystem::path& path);
  CommandFile(const CommandFile&) = delete;
  CommandFile& operator=(const CommandFile&) = delete;

  // Writes one statement followed by CR LF. Throws std::filesystem::filesystem_error
  // naming the command file and the system's reason, such as a full disk.
  void WriteStatement(const std::string& statement);
  std::size_t Statements() const { return statements_; }
  // The content written so far.
  ContentDigest Digest() const { return digest_.Digest(); }
  // Flushes the file and gives it the command file's name. Throws
  // std::filesystem::filesystem_error on failure, leaving no command file.
  void Commit();
  // Erases the temporary file; so does the destruction of an uncommitted file.
  void Erase() { temporary_.reset(); }

 private:
  std::filesystem::path path_;
  std::optional<TemporaryFileBeside> temporary_;
  std::size_t statements_ = 0;
  ContentDigester digest_;
};

}  // namespace tessaly
