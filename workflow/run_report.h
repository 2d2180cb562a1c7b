#pragma once
// What a processing run gives back: for each proposal it walked, its analysis or why it
// gave no text; for the run, how it ended (with the failure that ended it early), and
// the documents to correct.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "form/analysis_result.h"
#include "workflow/failure.h"
#include "workflow/job_ending.h"
#include "workflow/upload_package.h"
#include "workflow/workspace.h"

namespace tessaly {

enum class RunOutcome {
  kStopped,         // a naming, pairing or existence check stopped the run before any summary
  kFailed,          // the run ended with errors; no command file
  kSucceeded,       // the run ended without errors; the command file and AddList.Txt exist
  kProgramEnds,     // the converter or the command file could not be set up
  kBusy,            // another Tessaly process holds the working folder; nothing was done
  kWriteFailed,     // a file could not be read or written; no new result files
  kPackFailed,      // the run ended without errors, but the archive asked for could not be written
  kInterrupted,     // a signal ended the run; the findings so far are listed, no new result files
  kArchiveRefused,  // the archive given for packing may not be used; nothing was done
};

// Where the run is; a failure names the stage it ended in.
enum class RunStage {
  kStarting,           // the run holds the folder; what an earlier run listed goes
  kCheckingDocuments,  // every listed document must be a plain file on disk
  kConverting,         // the proposals are converted and analysed in list order
  kRemovingText,       // a proposal's template text goes, its analysis done
};

// Each way a run ends; those that end it early carry the failure.
using RunStopped = EndedBy<RunOutcome::kStopped>;
using RunFailed = Ended<RunOutcome::kFailed>;
using RunSucceeded = Ended<RunOutcome::kSucceeded>;
using RunProgramEnds = EndedBy<RunOutcome::kProgramEnds>;
using RunBusy = EndedBy<RunOutcome::kBusy>;
using RunWriteFailed = EndedBy<RunOutcome::kWriteFailed>;
using RunPackFailed = Ended<RunOutcome::kPackFailed>;  // the packing report says why
using RunInterrupted = EndedBy<RunOutcome::kInterrupted>;
using RunArchiveRefused = EndedBy<RunOutcome::kArchiveRefused>;
using RunEnding = std::variant<RunStopped, RunFailed, RunSucceeded, RunProgramEnds, RunBusy, RunWriteFailed,
                               RunPackFailed, RunInterrupted, RunArchiveRefused>;

// A proposal the run walked: its analysis, or why the converter gave it no text
// (FailureKind::kNoTemplateText).
struct DocumentReport {
  std::filesystem::path path;                      // as listed
  std::string header;                              // the template text's first line; empty without a text
  std::variant<AnalysisResult, Failure> analysis;  // or why there is no text to analyse

  const AnalysisResult* Result() const { return std::get_if<AnalysisResult>(&analysis); }
};

struct RunReport {
  RunEnding ending = RunFailed{};
  std::size_t listed = 0;                         // the documents listed when the run began
  std::vector<DocumentReport> documents;          // the proposals walked, in list order
  std::vector<RefusedDocument> refused;           // documents given to the command line that were not listed
  std::vector<std::filesystem::path> to_correct;  // the documents with errors: those refused, then as found
  RunStage stage = RunStage::kStarting;           // where it was when it ended
  std::optional<PackReport> packing;              // when the user chose to pack after a run without errors

  RunOutcome Outcome() const { return OutcomeOf(ending); }
  // The failure that ended the run early; nullptr when it ran to its summary.
  const Failure* EndingFailure() const { return FailureOf(ending); }
};

}  // namespace tessaly
