#include <unistd.h>

#include <iostream>
#include <optional>

#include "app/cli/archive_path_argument.h"
#include "app/cli/commands.h"
#include "app/cli/console_ui.h"
#include "app/cli/json_report.h"
#include "conversion/office_converter.h"
#include "text/gbk.h"
#include "text/interruption.h"
#include "workflow/converter_presence.h"
#include "workflow/processing_run.h"
#include "workflow/upload_package.h"
#include "workflow/workspace.h"

namespace tessaly::cli {
namespace {

// What the window shows at start-up, before any run.
bool ConverterReady(UserInterface& ui) {
  if (!OfficeEngineInstalled()) {
    ui.ShowMessage(MessageKind::kError, Gbk("您的机器上没有安装 Office Word 软件，程序终止! "));
    return false;
  }
  if (LeftoverHelperRunning()) {
    ui.ShowMessage(MessageKind::kPlain,
                   Gbk("WORD程序正在运行\r\r\r进行上报文档处理之前，请保存WORD文档，否则数据将丢失。"));
  }
  return true;
}

int ExitStatusOf(RunOutcome outcome, bool packing_asked, const Workspace& workspace) {
  switch (outcome) {
    case RunOutcome::kSucceeded:
      // Packing empties the list; a list still there means packing did not happen.
      return packing_asked && !workspace.List().Empty() ? kExitFindings : kExitPassed;
    case RunOutcome::kFailed:
    case RunOutcome::kStopped:
      return kExitFindings;
    case RunOutcome::kInterrupted:
      return kExitSignalBase + InterruptionSignal();
    case RunOutcome::kProgramEnds:
    case RunOutcome::kBusy:
    case RunOutcome::kWriteFailed:
    case RunOutcome::kPackFailed:
      return kExitUsage;
  }
  return kExitUsage;
}

// The workspace as it will be once the documents are listed, to check the archive path
// against before listing them deletes the result files.
Workspace Planned(const Workspace& workspace, const std::vector<std::filesystem::path>& documents) {
  Workspace planned(workspace.WorkDir());
  for (const auto& document : documents) {
    if (const auto path = PathToGbk(std::filesystem::absolute(document).lexically_normal())) {
      planned.List().Insert(*path);
    }
  }
  return planned;
}

}  // namespace

void AddRunCommand(CLI::App& app, int& exit_status) {
  struct Options {
    std::string work_dir;
    std::string archive;
    bool force = false;
    std::size_t jobs = DefaultConversionJobs();
    std::vector<std::filesystem::path> documents;
    OutputOptions output;
  };
  auto options = std::make_shared<Options>();
  auto* command = app.add_subcommand("run", "convert, check and analyse the documents and write SQLCommand.SQL");
  AddWorkDirOption(*command, options->work_dir);
  command->add_option("--pack", options->archive,
                      "after a run without errors, pack into this upload archive (its path must contain 上传文件)");
  command->add_flag("--force", options->force, "replace an existing upload archive (never any other file)");
  command
      ->add_option("-j,--jobs", options->jobs,
                   "convert N documents at once (1 to 4), each in an office engine of its own; the results are the "
                   "same for any N (default: the number of cores, at most 4)")
      ->type_name("N")
      ->check(CLI::Range(std::size_t{1}, kMostConversionJobs).description(""));
  AddOutputOptions(*command, options->output, true);
  command->add_option("DOC", options->documents, "proposal and draft documents (.doc)")->required();
  command->callback([options, &exit_status] {
    CatchInterruptions();
    const bool packing_asked = !options->archive.empty();
    std::optional<std::string> archive;
    if (packing_asked) archive = UploadArchivePathArgument(options->archive, options->force);
    ConsoleUi ui(std::cout, std::cerr, {.progress = isatty(STDERR_FILENO) != 0, .quiet = options->output.quiet});
    if (!ConverterReady(ui)) {
      exit_status = kExitUsage;
      return;
    }
    Workspace workspace(std::filesystem::absolute(options->work_dir).lexically_normal());
    // Held before the list is made, for making it deletes the result files.
    const FolderHold held = workspace.Hold();
    if (!held) {
      ui.ShowMessage(MessageKind::kError, workspace.BusyText());
      exit_status = kExitUsage;
      return;
    }
    if (const auto problem =
            archive ? ArchivePathProblem(Planned(workspace, options->documents), *archive) : std::nullopt) {
      ui.ShowMessage(MessageKind::kError, *problem);
      exit_status = kExitUsage;
      return;
    }
    const auto refused = workspace.AddDocuments(options->documents, ui);
    ui.AnswerQuestionsWith(packing_asked);
    ui.AnswerArchivePathWith(archive);
    OfficeConverter converter;
    const std::size_t listed = workspace.List().Items().size();
    const RunOutcome outcome = RunProcessing(workspace, converter, ui, refused, OfficeConverters(options->jobs));
    ui.EndProgress();
    exit_status = ExitStatusOf(outcome, packing_asked, workspace);
    if (options->output.json) {
      const bool packed = packing_asked && exit_status == kExitPassed;
      const auto packed_archive = packed ? std::optional(std::filesystem::absolute(options->archive)) : std::nullopt;
      WriteJson(std::cout, RunReport(outcome, workspace, listed, packed_archive, ui, exit_status));
    } else if (!options->output.quiet) {
      ui.PrintInformation();
    }
  });
}

}  // namespace tessaly::cli
