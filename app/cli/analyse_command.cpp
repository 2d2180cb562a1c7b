#include <iostream>
#include <stdexcept>

#include "app/cli/commands.h"
#include "app/cli/console_ui.h"
#include "app/cli/json_report.h"
#include "form/template_text.h"
#include "presentation/document_lines.h"
#include "text/gbk.h"
#include "text/line_file.h"
#include "text/normalise.h"
#include "workflow/analysis.h"
#include "workflow/workspace.h"

namespace tessaly::cli {
namespace {

// The paths of a submission list file (AddList.Txt format).
std::vector<std::string> ReadListFile(const std::string& list_file) {
  std::vector<std::string> items;
  for (auto& line : ReadLines(list_file)) {
    if (!line.empty()) items.push_back(std::move(line));
  }
  return items;
}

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
  auto options = std::make_shared<Options>();
  auto* command =
      app.add_subcommand("analyse", "check one template text (code page 936) and build its INSERT statement");
  AddWorkDirOption(*command, options->work_dir);
  command->add_option("--list", options->list_file, "submission list in the AddList.Txt format");
  command->add_flag("--raw", options->raw, "analyse the text as it stands, without width normalisation");
  AddOutputOptions(*command, options->output, true);
  command->add_option("TEXTFILE", options->text_file, "template text file")->required();
  command->callback([options, &exit_status] {
    const std::vector<std::string> items =
        options->list_file.empty() ? std::vector<std::string>() : ReadListFile(options->list_file);
    TemplateText text = TemplateText::Load(options->text_file);
    if (!options->raw) text = TemplateText(NormaliseLines(text.Lines()));
    ConsoleUi ui(std::cout, std::cerr, {.quiet = options->output.quiet});
    const Workspace workspace(options->work_dir);
    // The file name ties the proposal to its draft in the submission list.
    const std::string text_file_name = PathText(std::filesystem::path(options->text_file).filename());
    const AnalysisResult result = AnalyseDocText(text, text_file_name, {workspace.DepartmentListPath(), items});
    PresentAnalysis(result, ui);
    exit_status = result.outcome == AnalysisOutcome::kStatement ? kExitPassed : kExitFindings;
    if (options->output.json) {
      WriteJson(std::cout, AnalyseReport(options->text_file, text.Header(), result, ui, exit_status));
      return;
    }
    // Quiet, the analysis result is all the command prints.
    if (!options->output.quiet) ui.PrintInformation();
    std::cout << GbkToUtf8Lossy(ResultLine(result)) << std::endl;
  });
}

}  // namespace tessaly::cli
