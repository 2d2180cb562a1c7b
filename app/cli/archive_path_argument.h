#pragma once
// The upload archive path given on the command line (ZIPPATH of `pack` and `run --pack`).

#include <filesystem>
#include <string>

namespace tessaly::cli {

// The absolute archive path, checked up front because the command line cannot show the
// save dialog again. Throws CLI::ValidationError when code page 936 cannot spell the
// path, when it lacks "上传文件", or when it names an existing file and
// `replace_existing` is false.
std::filesystem::path UploadArchivePathArgument(const std::string& argument, bool replace_existing);

}  // namespace tessaly::cli
