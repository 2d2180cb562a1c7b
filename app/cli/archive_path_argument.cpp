#include "app/cli/archive_path_argument.h"

#include <CLI/CLI.hpp>

#include <filesystem>

#include "presentation/shell_text.h"
#include "workflow/upload_package.h"

namespace tessaly::cli {

std::filesystem::path UploadArchivePathArgument(const std::string& argument, bool replace_existing) {
  auto path = std::filesystem::absolute(argument).lexically_normal();
  if (!SpelledInCodePage936(path))
    throw CLI::ValidationError("ZIPPATH", "code page 936 cannot spell the path " + argument);
  if (!NamesUploadFile(path)) {
    throw CLI::ValidationError("ZIPPATH", "the archive path must contain \"上传文件\": " + argument);
  }
  if (!replace_existing && std::filesystem::exists(path)) {
    throw CLI::ValidationError("ZIPPATH", argument + " exists; pass --force to replace it");
  }
  return path;
}

}  // namespace tessaly::cli
