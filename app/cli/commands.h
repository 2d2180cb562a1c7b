#pragma once
// Sub-commands of the tessaly command line. Each registers itself on the
// application and stores its exit status when it runs.

#include <CLI/CLI.hpp>

#include "presentation/exit_status.h"

namespace tessaly::cli {

// What each exit status means, for the help and the man page.
struct ExitStatusMeaning {
  int status;
  const char* meaning;
};
inline constexpr ExitStatusMeaning kExitStatuses[] = {
    {kExitPassed, "the text passed, the run ended without errors, the archive was packed"},
    {kExitFindings, "the text drew findings, the run ended with errors, packing was refused"},
    {kExitUsage, "a usage, set-up or input/output error; the message names the file"},
};

void AddCheckCommand(CLI::App& app, int& exit_status);
void AddAnalyseCommand(CLI::App& app, int& exit_status);
void AddPackCommand(CLI::App& app, int& exit_status);
void AddRunCommand(CLI::App& app, int& exit_status);

// The working folder option -C shared by the commands; defaults to the current directory.
void AddWorkDirOption(CLI::App& command, std::string& work_dir);

// How a command writes its results.
struct OutputOptions {
  bool json = false;   // one JSON document on standard output, nothing else there
  bool quiet = false;  // no information lines, progress or messages other than errors
};
// --quiet, and --json where the command has a report.
void AddOutputOptions(CLI::App& command, OutputOptions& output, bool with_json);

// The examples of every command and the exit statuses, in the commands' help and in
// the program's (which the man page is made from). Call after adding the commands.
void AddHelpTexts(CLI::App& app);

}  // namespace tessaly::cli
