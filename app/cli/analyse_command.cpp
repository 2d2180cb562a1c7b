/*
 * Registers the `analyse` sub-command. Its callback analyses one text file, presents the result to
 * a ConsoleUi that collects the information lines, and works out the exit status. Only then does
 * it write to standard output: either one JSON document, or the information lines followed by a
 * single result line.
 */
#include <iostream>

#include "app/cli/commands.h"
#include "app/cli/console_ui.h"
#include "app/cli/json_report.h"
#include "presentation/document_lines.h"
#include "presentation/exit_status.h"
#include "presentation/shell_text.h"
#include "workflow/text_jobs.h"

namespace tessaly::cli {
namespace {

// The last line of the output: the statement, or the word that tells why there is none.
std::string ResultLine(const AnalysisResult& result) {
  switch (result.outcome) {
    case AnalysisOutcome::kStatement:
      return result.statement;
    case AnalysisOutcome::kHeaderRejected:
      return "checkWordName";
    case AnalysisOutcome::kCheckFailed:
    case AnalysisOutcome::kStatementRefused:
      return "null_check";
    case AnalysisOutcome::kConversionError:
      return "0";
  }
  // Each listed outcome returns from the switch, so only a value outside the enumerators gets
  // here.
  return "";
}

}  // namespace

void AddAnalyseCommand(CLI::App& app, int& exit_status) {
  struct Options {
    std::string work_dir;
    std::string list_file;
    std::string text_file;
    bool raw = false;
    OutputOptions output;
  };
  // The option fields are bound by reference and filled during parsing, after this function has
  // returned. The copy of the pointer held by the callback keeps them alive until then.
  auto options = std::make_shared<Options>();
  auto* command =
      app.add_subcommand("analyse", "check one template text (code page 936) and build its INSERT statement");
  AddWorkDirOption(*command, options->work_dir);
  command->add_option("--list", options->list_file, "submission list in the AddList.Txt format");
  command->add_flag("--raw", options->raw, "analyse the text as it stands, without width normalisation");
  AddOutputOptions(*command, options->output, true);
  command->add_option("TEXTFILE", options->text_file, "template text file")->required();
  command->callback([options, &exit_status] {
    const TextAnalysisReport report =
        AnalyseTextFile({options->text_file, options->work_dir, options->raw, options->list_file});
    ConsoleUi ui(std::cout, std::cerr, {.quiet = options->output.quiet});
    PresentAnalysis(report.result, ui);
    // Set ahead of the output because the JSON document carries the status too.
    exit_status = ExitStatus(report);
    if (options->output.json) {
      // Returning here keeps the information and result lines out of the JSON output.
      WriteJson(std::cout, AnalyseJson(options->text_file, report, ui, exit_status));
      return;
    }
    // Quiet, the analysis result is all the command prints.
    if (!options->output.quiet) ui.PrintInformation();
    std::cout << Utf8Text(ResultLine(report.result)) << '\n';
  });
}

}  // namespace tessaly::cli
