#pragma once
// Packing: an analysed submission list and its command file become the upload
// archive, and the working state is reset for the next batch.

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "form/document_names.h"  // NamesUploadFile: the archive-name rule
#include "workflow/failure.h"
#include "workflow/job_ending.h"
#include "workflow/run_record.h"
#include "workflow/workspace.h"

namespace tessaly {

enum class PackOutcome {
  kPacked,       // the archive is in place and the working state reset
  kNotPacked,    // refused or cancelled
  kBusy,         // another Tessaly process holds the working folder; nothing was done
  kFailed,       // the archive could not be written; nothing half-written remains
  kInterrupted,  // a signal ended packing; nothing half-written remains
};

// Each way packing ends; those that end it without an archive, except a cancel, carry
// the failure.
using PackCancelled = Ended<PackOutcome::kNotPacked>;
using PackRefused = EndedBy<PackOutcome::kNotPacked>;
struct Packed {
  static constexpr PackOutcome kOutcome = PackOutcome::kPacked;
  std::filesystem::path archive;  // the archive written
};
using PackBusy = EndedBy<PackOutcome::kBusy>;
using PackFailed = EndedBy<PackOutcome::kFailed>;
using PackInterrupted = EndedBy<PackOutcome::kInterrupted>;

struct PackReport {
  std::variant<PackCancelled, PackRefused, Packed, PackBusy, PackFailed, PackInterrupted> ending;

  PackOutcome Outcome() const { return OutcomeOf(ending); }
  // Why there is no archive; nullptr when there is one or the user cancelled.
  const Failure* EndingFailure() const { return FailureOf(ending); }
};

// What packing asks and tells; each shell answers and shows it its own way.
class PackObserver {
 public:
  virtual ~PackObserver() = default;
  // Which archive to write, nullopt when the user cancels.
  virtual std::optional<std::filesystem::path> ArchivePath() = 0;
  // The archive may not go where `refusal` says; the user is asked again.
  virtual void ArchivePathRefused(const Failure& refusal) = 0;
  virtual void PackEnded(const PackReport& report) = 0;
};

// Why the archive may not be written at the path: the path is a document or a file of
// the working folder, or an existing file that is no upload archive (an archive is only
// ever replaced by another). nullopt when the path may be used.
std::optional<Failure> ArchivePathProblem(const Workspace& workspace, const std::filesystem::path& path);

// Holds the folder and packs when both result files exist; otherwise refuses, asking
// for an analysis first.
PackReport PackIfAnalysed(Workspace& workspace, PackObserver& observer);

// The command line's packing: holds the folder, takes the list back from AddList.Txt as
// the last run walked it, refuses an archive that may not be used, and packs. A last run
// that walked no documents leaves nothing to pack (FailureKind::kNothingListed).
PackReport PackLastRun(Workspace& workspace, const std::filesystem::path& archive, PackObserver& observer);

// Packs the submission list the last run walked, the folder held by the caller: checks
// every document is there and that the result files belong to that run, asks for the
// archive path until it names "上传文件" and may be used or the user cancels, writes the
// archive, then deletes the result files and empties the list. A failed archive changes
// nothing.
PackReport PackHeld(Workspace& workspace, PackObserver& observer);

}  // namespace tessaly
