#pragma once
// The status a program ends with, read from the report of the job it ran: the same for
// every shell and command.

#include <optional>

#include "workflow/run_report.h"
#include "workflow/text_jobs.h"
#include "workflow/upload_package.h"

namespace tessaly {

inline constexpr int kExitPassed = 0;
inline constexpr int kExitFindings = 1;
inline constexpr int kExitUsage = 2;  // also: the working folder was busy, or a file could not be written
// A job ended by a signal exits with this plus the signal's number.
inline constexpr int kExitSignalBase = 128;

// `packing_asked`: the run was to pack after a run without errors; not packing then is a finding.
int ExitStatus(const RunReport& report, bool packing_asked);
int ExitStatus(const PackReport& report);
int ExitStatus(const TextCheckReport& report);
int ExitStatus(const TextAnalysisReport& report);

// 128 + the signal that arrived; nullopt while none has.
std::optional<int> ExitStatusOnSignal();

}  // namespace tessaly
