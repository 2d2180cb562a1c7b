/*
 * Registers the `pack` sub-command, whose callback settles the archive path, connects a ConsoleUi
 * to a Presenter and lets PackLastRun do the work in the given folder. The exit status comes from
 * the report that call returns.
 */
#include <iostream>

#include "app/cli/archive_path_argument.h"
#include "app/cli/commands.h"
#include "app/cli/console_ui.h"
#include "presentation/command_line_words.h"
#include "presentation/exit_status.h"
#include "presentation/presenter.h"
#include "workflow/core_assembly.h"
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
  command->add_flag("--force", options->force, "replace an existing upload archive (never any other file)");
  // No --json here, since this command writes no report document.
  AddOutputOptions(*command, options->output, false);
  command->add_option("ZIPPATH", options->archive, command_line_words::kPackArchiveArgument)->required();
  command->callback([options, &exit_status] {
    EndJobsInOrderOnSignals();
    // Throws for an unusable path, which ends the command before the workspace is opened or
    // anything is packed.
    const std::filesystem::path archive = UploadArchivePathArgument(options->archive, options->force);
    ConsoleUi ui(std::cout, std::cerr, {.quiet = options->output.quiet});
    Workspace workspace(options->work_dir);
    // The ui hands this path out at the first request and nothing afterwards, so a repeated
    // request reads as a cancelled dialog.
    ui.AnswerArchivePathWith(archive);
    Presenter presenter(ui);
    const PackReport report = PackLastRun(workspace, archive, presenter);
    exit_status = ExitStatus(report);
  });
}

}  // namespace tessaly::cli
