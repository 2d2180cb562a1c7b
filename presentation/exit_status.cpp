/*
 * Maps each job's report to the number the program ends with. The overloads for runs and packing
 * choose by outcome, the two text jobs by a single pass or fail test, and an interrupted run or
 * packing takes its status from the signal recorded in text/interruption.h.
 */
#include "presentation/exit_status.h"

#include "text/interruption.h"

namespace tessaly {
namespace {

bool IsArchiveRefusal(FailureKind kind) {
  return kind == FailureKind::kArchiveIsDocument || kind == FailureKind::kArchiveIsWorkingFile ||
         kind == FailureKind::kArchiveNotZip || kind == FailureKind::kArchiveNotUploadArchive;
}

// SIGINT is signal 2, so it gives 128 + 2 = 130. Callers need a signal to have arrived: with 0
// this would be a bare 128.
int SignalStatus() { return kExitSignalBase + InterruptionSignal(); }

}  // namespace

int ExitStatus(const RunReport& report, bool packing_asked) {
  switch (report.Outcome()) {
    case RunOutcome::kSucceeded: {
      const bool packed = report.packing && report.packing->Outcome() == PackOutcome::kPacked;
      // Without a request to pack, a good run passes whatever the packing says. With one, a
      // missing packing report counts the same as one that did not pack.
      return packing_asked && !packed ? kExitFindings : kExitPassed;
    }
    case RunOutcome::kFailed:
    case RunOutcome::kStopped:
      return kExitFindings;
    case RunOutcome::kInterrupted:
      return SignalStatus();
    case RunOutcome::kProgramEnds:
    case RunOutcome::kBusy:
    case RunOutcome::kWriteFailed:
    case RunOutcome::kPackFailed:
    case RunOutcome::kArchiveRefused:
      return kExitUsage;
  }
  return kExitUsage;
}

int ExitStatus(const PackReport& report) {
  switch (report.Outcome()) {
    case PackOutcome::kPacked:
      return kExitPassed;
    case PackOutcome::kNotPacked: {
      const Failure* refusal = report.EndingFailure();
      // A refused archive name ends with 2. An ending failure of another kind, or none, ends with
      // 1.
      return refusal && IsArchiveRefusal(refusal->kind) ? kExitUsage : kExitFindings;
    }
    case PackOutcome::kInterrupted:
      return SignalStatus();
    case PackOutcome::kBusy:
    case PackOutcome::kFailed:
      return kExitUsage;
  }
  return kExitUsage;
}

int ExitStatus(const TextCheckReport& report) { return report.passed ? kExitPassed : kExitFindings; }

int ExitStatus(const TextAnalysisReport& report) {
  return report.result.outcome == AnalysisOutcome::kStatement ? kExitPassed : kExitFindings;
}

std::optional<int> ExitStatusOnSignal() {
  if (InterruptionSignal() == 0) return std::nullopt;
  return SignalStatus();
}

}  // namespace tessaly
