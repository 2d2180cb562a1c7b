/*
 * Registers the run subcommand and carries it out from the parser's callback. The options are
 * bound to a shared struct that the callback reads. The callback settles the archive path and the
 * start-up check before it makes the workspace, then runs the documents through the console user
 * interface. The report becomes the exit status first and is printed after that, because the JSON
 * carries the status.
 */
#include <unistd.h>

#include <iostream>
#include <optional>

#include "app/cli/archive_path_argument.h"
#include "app/cli/commands.h"
#include "app/cli/console_ui.h"
#include "app/cli/json_report.h"
#include "presentation/command_line_words.h"
#include "presentation/exit_status.h"
#include "presentation/shown_jobs.h"
#include "workflow/core_assembly.h"

namespace tessaly::cli {
namespace {

// A run refused before it listed anything writes no report.
bool Ran(const RunReport& report) {
  return report.Outcome() != RunOutcome::kBusy && report.Outcome() != RunOutcome::kArchiveRefused;
}

}  // namespace

void AddRunCommand(CLI::App& app, int& exit_status) {
  struct Options {
    std::string work_dir;
    std::string archive;
    bool force = false;
    bool no_cache = false;
    std::size_t jobs = DefaultConversionJobs();
    std::vector<std::filesystem::path> documents;
    OutputOptions output;
  };
  // Shared with the callback, which runs after this function has returned; the option bindings
  // point into the same struct.
  auto options = std::make_shared<Options>();
  auto* command = app.add_subcommand("run", "convert, check and analyse the documents and write SQLCommand.SQL");
  AddWorkDirOption(*command, options->work_dir);
  command->add_option("--pack", options->archive, command_line_words::kRunPackOption);
  command->add_flag("--force", options->force, "replace an existing upload archive (never any other file)");
  command
      ->add_option("-j,--jobs", options->jobs,
                   "convert N documents at once (1 to 4), each in an office engine of its own; the results are the "
                   "same for any N (default: the number of cores, at most 4)")
      ->type_name("N")
      ->check(CLI::Range(std::size_t{1}, kMostConversionJobs).description(""));
  command->add_flag("--no-cache", options->no_cache,
                    "convert every document, neither using nor keeping the template texts of earlier runs "
                    "(kept in ~/.cache/tessaly/texts)");
  AddOutputOptions(*command, options->output, true);
  command->add_option("DOC", options->documents, "proposal and draft documents (.doc)")->required();
  command->callback([options, &exit_status] {
    CoreAssembly core({.jobs = options->jobs, .keep_texts = !options->no_cache});
    const bool packing_asked = !options->archive.empty();
    std::optional<std::filesystem::path> archive;
    if (packing_asked) archive = UploadArchivePathArgument(options->archive, options->force);
    // Progress depends on standard error being a terminal, so redirecting standard output alone
    // keeps the bar.
    ConsoleUi ui(std::cout, std::cerr, {.progress = isatty(STDERR_FILENO) != 0, .quiet = options->output.quiet});
    if (!ShowStartUp(CheckStartUp(), ui)) {
      exit_status = kExitUsage;
      return;
    }
    // The default "." in /data/job becomes /data/job/. and then, normalised, /data/job/.
    Workspace workspace(std::filesystem::absolute(options->work_dir).lexically_normal());
    // Nobody is asked during the run: questions get Yes exactly when --pack was given.
    ui.AnswerQuestionsWith(packing_asked);
    ui.AnswerArchivePathWith(archive);
    const RunReport report = RunDocumentsShown(workspace, core.Converter(), options->documents, archive, ui,
                                               core.Workers(), core.TextCache());
    // Ends the bar before the report or the list is printed.
    ui.EndProgress();
    exit_status = ExitStatus(report, packing_asked);
    if (!Ran(report)) return;
    if (options->output.json) {
      // Asking for an archive is not enough: any status but passed leaves it out of the JSON.
      const bool packed = packing_asked && exit_status == kExitPassed;
      const auto packed_archive = packed ? std::optional(std::filesystem::absolute(options->archive)) : std::nullopt;
      WriteJson(std::cout, RunJson(report, workspace, packed_archive, ui, exit_status));
    } else if (!options->output.quiet) {
      ui.PrintInformation();
    }
  });
}

}  // namespace tessaly::cli
