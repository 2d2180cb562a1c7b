/*
 * Turns the ZIPPATH argument into the path to pack to, or refuses it with an exception derived
 * from CLI::ParseError, so that main treats it as a usage error.
 */
#include "app/cli/archive_path_argument.h"

#include <CLI/CLI.hpp>

#include <filesystem>

#include "presentation/command_line_words.h"
#include "presentation/shell_text.h"
#include "workflow/upload_package.h"

namespace tessaly::cli {

std::filesystem::path UploadArchivePathArgument(const std::string& argument, bool replace_existing) {
  // Normalised first, so the checks see the very path that is returned: in /a, `b/../c.zip`
  // becomes /a/c.zip.
  auto path = std::filesystem::absolute(argument).lexically_normal();
  if (!SpelledInCodePage936(path)) {
    throw CLI::ValidationError("ZIPPATH", command_line_words::ArchivePathNotSpeltText(argument));
  }
  if (!NamesUploadFile(path)) {
    throw CLI::ValidationError("ZIPPATH", command_line_words::ArchivePathWithoutUploadFileText(argument));
  }
  if (!replace_existing && std::filesystem::exists(path)) {
    throw CLI::ValidationError("ZIPPATH", command_line_words::ArchivePathExistsText(argument));
  }
  return path;
}

}  // namespace tessaly::cli
