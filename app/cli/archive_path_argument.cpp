#include "app/cli/archive_path_argument.h"

#include <CLI/CLI.hpp>

#include <filesystem>

#include "presentation/command_line_words.h"
#include "presentation/shell_text.h"
#include "workflow/upload_package.h"

namespace tessaly::cli {

std::string UploadArchivePathArgument(const std::string& argument, bool replace_existing) {
  const auto path = std::filesystem::absolute(argument).lexically_normal();
  const auto gbk = ChosenPathText(path);
  if (!gbk) throw CLI::ValidationError("ZIPPATH", command_line_words::ArchivePathNotSpeltText(argument));
  if (!NamesUploadFile(*gbk)) {
    throw CLI::ValidationError("ZIPPATH", command_line_words::ArchivePathWithoutUploadFileText(argument));
  }
  if (!replace_existing && std::filesystem::exists(path)) {
    throw CLI::ValidationError("ZIPPATH", command_line_words::ArchivePathExistsText(argument));
  }
  return *gbk;
}

}  // namespace tessaly::cli
