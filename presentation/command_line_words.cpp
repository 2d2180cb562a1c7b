/*
 * Builds the refusals of an archive path and the help's example commands as plain strings, with
 * the path or batch folder put in exactly as the caller gave it.
 */
#include "presentation/command_line_words.h"

namespace tessaly::command_line_words {

std::string ArchivePathNotSpeltText(const std::string& argument) {
  return "code page 936 cannot spell the path " + argument;
}

std::string ArchivePathWithoutUploadFileText(const std::string& argument) {
  return "the archive path must contain \"上传文件\": " + argument;
}

std::string ArchivePathExistsText(const std::string& argument) {
  return argument + " exists; pass --force to replace it";
}

// A run writes beside its documents, so the example batch is run on a copy.
std::vector<CommandExamples> Examples(const std::string& batch) {
  // The batch folder goes into the shell lines without quotes, so it must be a path that needs
  // none.
  const std::string passing = batch + "/texts/智能电表通信协议建议书.txt";
  const std::string failing = batch + "/texts/家用燃气快速热水器安全要求建议书.txt";
  return {
      {"check", {"tessaly check -C " + batch + " " + passing, "tessaly check --json -C " + batch + " " + failing}},
      {"analyse", {"tessaly analyse -C " + batch + " " + passing}},
      {"run",
       {"cp -r " + batch + " ~/tessaly-examples && cd ~/tessaly-examples && tessaly run docs/*.doc",
        "tessaly run -C ~/申报 --pack ~/申报/上传文件.zip ~/申报/*.doc",
        "tessaly run --json -C ~/申报 ~/申报/*.doc > run.json"}},
      {"pack", {"tessaly pack -C ~/申报 ~/申报/上传文件.zip"}},
  };
}

}  // namespace tessaly::command_line_words
