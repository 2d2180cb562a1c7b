/*
 * Adds the working folder option, which defaults to the current folder and takes only existing
 * ones.
 */
#include "app/cli/commands.h"

namespace tessaly::cli {

void AddWorkDirOption(CLI::App& command, std::string& work_dir) {
  work_dir = ".";
  command.add_option("-C,--work-dir", work_dir, "working folder holding branch.txt and the result files")
      ->check(CLI::ExistingDirectory);
}

}  // namespace tessaly::cli
