/*
 * Registers the `check` sub-command, whose callback checks one text file, passes the notes to a
 * ConsoleUi and sets the exit status. The collected lines then go out as JSON or as plain text;
 * with --quiet alone, standard output stays empty and the exit status gives the answer.
 */
#include <iostream>

#include "app/cli/commands.h"
#include "app/cli/console_ui.h"
#include "app/cli/json_report.h"
#include "presentation/document_lines.h"
#include "presentation/exit_status.h"
#include "workflow/text_jobs.h"

namespace tessaly::cli {

void AddCheckCommand(CLI::App& app, int& exit_status) {
  struct Options {
    std::string work_dir;
    std::string text_file;
    bool raw = false;
    OutputOptions output;
  };
  auto options = std::make_shared<Options>();
  auto* command = app.add_subcommand("check", "check the fields of one template text (code page 936)");
  AddWorkDirOption(*command, options->work_dir);
  command->add_flag("--raw", options->raw, "check the text as it stands, without width normalisation");
  AddOutputOptions(*command, options->output, true);
  // A missing file is refused by the parser itself, so the callback does not run for it.
  command->add_option("TEXTFILE", options->text_file, "template text file")->required()->check(CLI::ExistingFile);
  // The pointer is captured by value and the status by reference, so the caller's status variable
  // must outlive the parse.
  command->callback([options, &exit_status] {
    const TextCheckReport report = CheckTextFile({options->text_file, options->work_dir, options->raw, {}});
    ConsoleUi ui(std::cout, std::cerr, {.quiet = options->output.quiet});
    PresentNotes(report.notes, ui);
    exit_status = ExitStatus(report);
    if (options->output.json) {
      WriteJson(std::cout, CheckJson(options->text_file, report, ui, exit_status));
    } else if (!options->output.quiet) {
      ui.PrintInformation();
    }
  });
}

}  // namespace tessaly::cli
