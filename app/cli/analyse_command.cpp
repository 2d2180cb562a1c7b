#include <iostream>
#include <stdexcept>

#include "app/cli/commands.h"
#include "app/cli/console_ui.h"
#include "app/cli/json_report.h"
#include "workflow/workspace.h"
#include "form/template_text.h"
#include "workflow/analysis.h"
#include "form/analysis_result.h"
#include "text/gbk.h"
#include "text/line_file.h"
#include "text/normalise.h"
#include "text/scratch_folder.h"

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

// Writes the lines under the text file's own name: the name ties the proposal to its draft.
std::filesystem::path WriteAnalysedText(const ScratchFolder& folder, const std::filesystem::path& text_file,
                                        const std::vector<std::string>& lines) {
  const auto path = folder.Path() / text_file.filename();
  WriteLines(path, lines);
  return path;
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
    const auto lines = options->raw ? text.Lines() : NormaliseLines(text.Lines());
    const ScratchFolder folder("tessaly-analyse");
    const auto analysed = WriteAnalysedText(folder, options->text_file, lines);
    ConsoleUi ui(std::cout, std::cerr, {.quiet = options->output.quiet});
    const Workspace workspace(options->work_dir);
    const std::string result = AnalyseDocText(analysed, {ui, workspace.DepartmentListPath(), items});
    exit_status = IsStatement(result) ? kExitPassed : kExitFindings;
    if (options->output.json) {
      WriteJson(std::cout, AnalyseReport(options->text_file, text.Header(), result, ui, exit_status));
      return;
    }
    // Quiet, the analysis result is all the command prints.
    if (!options->output.quiet) ui.PrintInformation();
    std::cout << GbkToUtf8Lossy(result) << std::endl;
  });
}

}  // namespace tessaly::cli
