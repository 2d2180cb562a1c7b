// tessaly: checks application forms, builds the upload command file and packs
// the upload archive from the command line.

#include <iostream>

#include "app/cli/commands.h"

int main(int argc, char** argv) {
  CLI::App app{"Tessaly2.00: prepares applications for upload"};
  app.require_subcommand(1);
  int exit_status = tessaly::cli::kExitPassed;
  tessaly::cli::AddCheckCommand(app, exit_status);
  tessaly::cli::AddAnalyseCommand(app, exit_status);
  tessaly::cli::AddRunCommand(app, exit_status);
  tessaly::cli::AddPackCommand(app, exit_status);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error) == 0 ? tessaly::cli::kExitPassed : tessaly::cli::kExitUsage;
  } catch (const std::exception& error) {
    std::cerr << "tessaly: " << error.what() << std::endl;
    return tessaly::cli::kExitUsage;
  }
  return exit_status;
}
