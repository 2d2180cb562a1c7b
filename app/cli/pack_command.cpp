#include <iostream>

#include "app/cli/archive_path_argument.h"
#include "app/cli/commands.h"
#include "app/cli/console_ui.h"
#include "text/interruption.h"
#include "workflow/upload_package.h"
#include "workflow/workspace.h"

namespace tessaly::cli {
namespace {

int ExitStatusOf(PackOutcome outcome) {
  switch (outcome) {
    case PackOutcome::kPacked:
      return kExitPassed;
    case PackOutcome::kNotPacked:
      return kExitFindings;
    case PackOutcome::kInterrupted:
      return kExitSignalBase + InterruptionSignal();
    case PackOutcome::kBusy:
    case PackOutcome::kFailed:
      return kExitUsage;
  }
  return kExitUsage;
}

}  // namespace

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
  command->add_flag("--force", options->force, "replace an existing upload archive (never any other file)");
  AddOutputOptions(*command, options->output, false);
  command->add_option("ZIPPATH", options->archive, "the upload archive; its path must contain 上传文件")->required();
  command->callback([options, &exit_status] {
    CatchInterruptions();
    const std::string archive = UploadArchivePathArgument(options->archive, options->force);
    ConsoleUi ui(std::cout, std::cerr, {.quiet = options->output.quiet});
    Workspace workspace(options->work_dir);
    const FolderHold held = workspace.Hold();
    if (!held) {
      ui.ShowMessage(MessageKind::kError, workspace.BusyText());
      exit_status = kExitUsage;
      return;
    }
    // The window keeps the list the last run walked; the command line takes it back.
    if (std::filesystem::exists(workspace.FileListPath())) workspace.LoadFileList();
    if (workspace.ResultFilesExist() && workspace.List().Empty()) {
      std::cerr << "tessaly pack: the last run walked no documents; nothing to pack" << std::endl;
      exit_status = kExitFindings;
      return;
    }
    if (const auto problem = ArchivePathProblem(workspace, archive)) {
      ui.ShowMessage(MessageKind::kError, *problem);
      exit_status = kExitUsage;
      return;
    }
    ui.AnswerArchivePathWith(archive);
    exit_status = ExitStatusOf(PackIfAnalysed(workspace, ui));
  });
}

}  // namespace tessaly::cli
