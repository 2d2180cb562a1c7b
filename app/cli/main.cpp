// tessaly: checks application forms, builds the upload command file and packs
// the upload archive from the command line.

#include <iostream>
#include <string>

#include "app/build_info.h"
#include "app/cli/commands.h"

namespace {

// Sets up the parser and lets it run the chosen command. The callbacks write into the local
// `exit_status`, which is read only once parsing has ended without an exception.
int Run(int argc, char** argv) {
  CLI::App app{std::string("Tessaly ") + tessaly::kVersion +
                   " checks the application forms (Word .doc) of national-standard plan projects and standard "
                   "samples, builds the INSERT statements of SQLCommand.SQL and packs the upload archive. Texts are "
                   "code page 936 inside; the commands print UTF-8.",
               "tessaly"};
  // Wide enough that every option's name stays apart from its description.
  app.get_formatter()->column_width(34);
  app.set_version_flag("--version", std::string("tessaly ") + tessaly::kVersion);
  app.set_help_all_flag("--help-all", "Print the help of every command and exit");
  app.require_subcommand(1);
  int exit_status = tessaly::kExitPassed;
  tessaly::cli::AddCheckCommand(app, exit_status);
  tessaly::cli::AddAnalyseCommand(app, exit_status);
  tessaly::cli::AddRunCommand(app, exit_status);
  tessaly::cli::AddPackCommand(app, exit_status);
  tessaly::cli::AddHelpTexts(app);
  try {
    // CLI11 runs the callbacks inside parse, so a validation error thrown by a command is caught
    // below, while other exceptions go on to main.
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // Requests for help or the version also arrive as exceptions, with exit code 0. exit() prints
    // the fitting text; its other codes are folded into kExitUsage.
    return app.exit(error) == 0 ? tessaly::kExitPassed : tessaly::kExitUsage;
  }
  return exit_status;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "tessaly: " << error.what() << '\n';
  } catch (...) {
    std::cerr << "tessaly: unexpected failure\n";
  }
  // Reached only after one of the handlers above has printed its message.
  return tessaly::kExitUsage;
}
