#pragma once
// Sub-commands of the tessaly command line. Each registers itself on the
// application and stores its exit status when it runs.

#include <CLI/CLI.hpp>

namespace tessaly::cli {

// Exit statuses shared by every command.
inline constexpr int kExitPassed = 0;
inline constexpr int kExitFindings = 1;
inline constexpr int kExitUsage = 2;  // also: the working folder was busy, or a file could not be written
// A run or packing ended by a signal exits with this plus the signal's number.
inline constexpr int kExitSignalBase = 128;

void AddCheckCommand(CLI::App& app, int& exit_status);
void AddAnalyseCommand(CLI::App& app, int& exit_status);
void AddPackCommand(CLI::App& app, int& exit_status);
void AddRunCommand(CLI::App& app, int& exit_status);

// The working folder option -C shared by the commands; defaults to the current directory.
void AddWorkDirOption(CLI::App& command, std::string& work_dir);

}  // namespace tessaly::cli
