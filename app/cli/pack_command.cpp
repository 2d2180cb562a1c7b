#include <iostream>

#include "app/cli/archive_path_argument.h"
#include "app/cli/commands.h"
#include "app/cli/console_ui.h"
#include "workflow/workspace.h"
#include "workflow/upload_package.h"

namespace tessaly::cli {

void AddPackCommand(CLI::App& app, int& exit_status) {
  struct Options {
    std::string work_dir;
    std::string archive;
    bool force = false;
    OutputOptions output;
  };
  auto options = std::make_shared<Options>();
  auto* command =
      app.add_subcommand("pack", "pack the documents of the last run and its command file into the upload archive");
  AddWorkDirOption(*command, options->work_dir);
  command->add_flag("--force", options->force, "replace an existing archive");
  AddOutputOptions(*command, options->output, false);
  command->add_option("ZIPPATH", options->archive, "the upload archive; its path must contain 上传文件")->required();
  command->callback([options, &exit_status] {
    const std::string archive = UploadArchivePathArgument(options->archive, options->force);
    Workspace workspace(options->work_dir);
    // The window keeps the list the last run walked; the command line takes it back.
    if (std::filesystem::exists(workspace.FileListPath())) workspace.LoadFileList();
    if (workspace.ResultFilesExist() && workspace.List().Empty()) {
      std::cerr << "tessaly pack: the last run walked no documents; nothing to pack" << std::endl;
      exit_status = kExitFindings;
      return;
    }
    ConsoleUi ui(std::cout, std::cerr, {.quiet = options->output.quiet});
    ui.AnswerArchivePathWith(archive);
    exit_status = PackIfAnalysed(workspace, ui) ? kExitPassed : kExitFindings;
  });
}

}  // namespace tessaly::cli
