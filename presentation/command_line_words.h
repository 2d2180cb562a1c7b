#pragma once
// The command line's texts that spell Chinese names, the receiving side's "上传文件" and
// the example batch's files: the archive options, why an archive path given is refused,
// and the examples of the help. The other options' help stands beside them in app/cli/.

#include <string>
#include <vector>

namespace tessaly::command_line_words {

// The help of `run --pack` and of `pack`'s ZIPPATH.
inline constexpr const char* kRunPackOption =
    "after a run without errors, pack into this upload archive (its path must contain 上传文件)";
inline constexpr const char* kPackArchiveArgument = "the upload archive; its path must contain 上传文件";

// Why the archive path given on the command line is refused; `argument` as given.
std::string ArchivePathNotSpeltText(const std::string& argument);
std::string ArchivePathWithoutUploadFileText(const std::string& argument);
std::string ArchivePathExistsText(const std::string& argument);

struct CommandExamples {
  const char* command;
  std::vector<std::string> examples;
};

// The examples of each command's help, run on the example batch installed in `batch`.
std::vector<CommandExamples> Examples(const std::string& batch);

}  // namespace tessaly::command_line_words
