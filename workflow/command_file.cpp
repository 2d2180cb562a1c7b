/*
 * Each statement goes as one CR LF line to the temporary file and the digest alike; once Commit or
 * Erase has emptied temporary_, writing or committing throws std::logic_error.
 */
#include "workflow/command_file.h"

#include <stdexcept>

namespace tessaly {

CommandFile::CommandFile(const std::filesystem::path& path) : path_(path) {
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
  temporary_.emplace(path_);
}

void CommandFile::WriteStatement(const std::string& statement) {
  if (!temporary_) throw std::logic_error("command file already closed");
  const std::string line = statement + "\r\n";
  // Written first, so a line that fails here enters neither digest nor count.
  temporary_->Write(line);
  digest_.Add(line);
  ++statements_;
}

void CommandFile::Commit() {
  if (!temporary_) throw std::logic_error("command file already closed");
  if (const auto error = temporary_->Commit()) throw std::filesystem::filesystem_error("cannot write", path_, error);
  temporary_.reset();
}

}  // namespace tessaly
