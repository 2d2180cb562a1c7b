#include <iostream>

#include "app/cli/commands.h"
#include "app/cli/console_ui.h"
#include "app/cli/json_report.h"
#include "checking/check_run.h"
#include "form/label_lines.h"
#include "presentation/document_lines.h"
#include "text/normalise.h"
#include "workflow/workspace.h"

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
  command->add_option("TEXTFILE", options->text_file, "template text file")->required()->check(CLI::ExistingFile);
  command->callback([options, &exit_status] {
    TemplateText text = TemplateText::Load(options->text_file);
    if (!options->raw) text = TemplateText(NormaliseLines(text.Lines()));
    // Read as the analysis reads it: the labels in the lines the checks expect.
    text = TemplateText(CanonicalLabelLines(text.Lines()));
    ConsoleUi ui(std::cout, std::cerr, {.quiet = options->output.quiet});
    const TemplateCheck check = CheckTemplate(text, Workspace(options->work_dir).DepartmentListPath());
    PresentNotes(check.notes, ui);
    exit_status = check.passed ? kExitPassed : kExitFindings;
    if (options->output.json) {
      WriteJson(std::cout, CheckReport(options->text_file, text.Header(), check, ui, exit_status));
    } else if (!options->output.quiet) {
      ui.PrintInformation();
    }
  });
}

}  // namespace tessaly::cli
