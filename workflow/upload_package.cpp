/*
 * Turns the listed documents and their command file into the upload archive, then resets the
 * working state. Two of the entry points take the folder's hold themselves and lead through the
 * check for result files to PackHeld, where a caller that already has the hold comes in directly.
 * Writing starts only after the documents, the result files and the archive path have passed, in
 * that order. File errors met on the way become a failed report, and the observer hears of a
 * report before the caller gets it.
 */
#include "workflow/upload_package.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>

#include "form/document_names.h"
#include "form/submission_list.h"
#include "packaging/upload_members.h"
#include "packaging/zip_files.h"
#include "text/byte_text.h"
#include "text/gbk.h"
#include "text/interruption.h"
#include "text/regular_file.h"
#include "text/temporary_file.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// Packing ended without an archive, as `End`, for `failure`.
template <typename End>
PackReport NotPacked(Failure failure) {
  return {End{std::move(failure)}};
}

// For the ways out that never reach PackHeld, which tells the observer itself; WriteArchive uses
// the silent NotPacked, so no ending is told twice.
template <typename End>
PackReport NotPackedTold(Failure failure, PackObserver& observer) {
  PackReport report = NotPacked<End>(std::move(failure));
  observer.PackEnded(report);
  return report;
}

Failure BusyFolder(const Workspace& workspace) { return {FailureKind::kBusyFolder, workspace.WorkDir(), {}, {}}; }

// The first listed document that is not on disk, or is no plain file.
std::optional<Failure> MissingDocument(const SubmissionList& list) {
  for (const auto& path : list.Items()) {
    const auto kind = KindAt(path);
    if (!kind) return Failure{FailureKind::kMissingDocument, path, {}, {}};
    if (*kind != FileKind::kRegular) return Failure{FailureKind::kNotRegularFile, path, {}, {}, *kind};
  }
  return std::nullopt;
}

// The archive's members, each document bound to the content the run read.
std::vector<ArchiveMember> MembersAsRun(const Workspace& workspace) {
  // The hashes below go by position, so UploadMembers must give the documents in list order and
  // the command file last: with two documents, stamps 0 and 1 go to members 0 and 1, the command
  // file's to member 2.
  auto members = UploadMembers(workspace.List(), workspace.CommandFilePath());
  const auto record = ReadRunRecord(workspace);
  // Without the record no member could be bound to the run; the throw ends in
  // WriteArchiveReportingErrors as PackFailed.
  if (!record)
    throw fs::filesystem_error("cannot read", workspace.RunRecordPath(), std::make_error_code(std::errc::io_error));
  for (std::size_t i = 0; i < record->documents.size() && i < members.size(); ++i) {
    members[i].content_hash = record->documents[i].content.hash;
  }
  members.back().content_hash = record->command_file.hash;
  return members;
}

// Asks for the archive path until it names "上传文件" and may be used; nullopt when cancelled.
std::optional<fs::path> AskUploadArchivePath(const Workspace& workspace, PackObserver& observer) {
  // A name that breaks the rule is asked for again without a message, a refused path with one.
  // Only a usable path or nullopt ends the loop, so an observer must not repeat a refused answer
  // for ever.
  for (auto path = observer.ArchivePath(); path; path = observer.ArchivePath()) {
    if (!NamesUploadFile(*path)) continue;
    const auto refusal = ArchivePathProblem(workspace, *path);
    if (!refusal) return path;
    observer.ArchivePathRefused(*refusal);
  }
  return std::nullopt;
}

bool IsZipArchive(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  char signature[4] = {};
  file.read(signature, sizeof signature);
  // Cut to the bytes really read: a missing, empty or three-byte file gives a shorter view that
  // equals neither signature.
  const std::string_view read(signature, static_cast<std::size_t>(file.gcount()));
  // A local file header, or the end record of an archive without members.
  return read == std::string_view("PK\x03\x04", 4) || read == std::string_view("PK\x05\x06", 4);
}

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  // The first test sees through links but is false for a file not there yet; the second covers
  // that by spelling, so "/w/x/../a.zip" and "/w/a.zip" match.
  return fs::equivalent(a, b, error) || fs::absolute(a).lexically_normal() == fs::absolute(b).lexically_normal();
}

PackReport WriteArchive(Workspace& workspace, PackObserver& observer) {
  if (auto missing = MissingDocument(workspace.List())) return NotPacked<PackRefused>(std::move(*missing));
  if (auto mismatch = ResultFilesMismatch(workspace)) {
    return NotPacked<PackRefused>({FailureKind::kDocumentChanged, {}, {}, {}, std::move(*mismatch)});
  }
  const auto archive_path = AskUploadArchivePath(workspace, observer);
  // An empty report holds the variant's first alternative, PackCancelled: not packed, yet without
  // a failure.
  if (!archive_path) return {};
  const fs::path& archive = *archive_path;
  TemporaryFileBeside::RemoveStale(archive);
  const auto members = MembersAsRun(workspace);
  if (const auto failure = ZipFiles(archive, members)) {
    // Asked only once ZipFiles has failed, to tell a signal from a write error; an archive
    // finished despite a signal still counts as packed.
    if (Interrupted()) {
      return NotPacked<PackInterrupted>({FailureKind::kInterrupted, {}, InterruptionCause(), {}});
    }
    return NotPacked<PackFailed>({FailureKind::kFileIo, failure->file, {}, {}, *failure});
  }
  // Last on purpose: each earlier return leaves the results and the list for another try. The
  // deletion asks for the folder's hold again and shares the one already held.
  workspace.DeleteResultFiles();
  workspace.List().Clear();
  return {Packed{archive}};
}

PackReport WriteArchiveReportingErrors(Workspace& workspace, PackObserver& observer) {
  try {
    return WriteArchive(workspace, observer);
  } catch (const fs::filesystem_error& error) {
    return NotPacked<PackFailed>({FailureKind::kFileIo, error.path1(), {}, error.code()});
  } catch (const NotRegularFile& not_regular) {
    return NotPacked<PackFailed>({FailureKind::kNotRegularFile, not_regular.Path(), {}, {}, not_regular.Kind()});
  }
}

// Packs when both result files exist; otherwise asks for an analysis first.
PackReport PackAnalysed(Workspace& workspace, PackObserver& observer) {
  if (workspace.ResultFilesExist()) return PackHeld(workspace, observer);
  return NotPackedTold<PackRefused>({FailureKind::kNotAnalysed, {}, {}, {}}, observer);
}

}  // namespace

std::optional<Failure> ArchivePathProblem(const Workspace& workspace, const fs::path& path) {
  const auto refused = [&path](FailureKind kind) { return Failure{kind, path, {}, {}}; };
  const std::string file_name = FileNameText(path);
  // A proposal's or draft's name is refused even when no such file exists or is listed; other
  // names are compared with the listed files.
  const bool is_document = IsProposalName(file_name) || IsDraftName(file_name) ||
                           std::any_of(workspace.List().Items().begin(), workspace.List().Items().end(),
                                       [&](const fs::path& document) { return SameFile(path, document); });
  if (is_document) return refused(FailureKind::kArchiveIsDocument);
  for (const auto& own : {workspace.CommandFilePath(), workspace.FileListPath(), workspace.DepartmentListPath(),
                          workspace.LockFilePath(), workspace.RunRecordPath()}) {
    if (SameFile(path, own)) return refused(FailureKind::kArchiveIsWorkingFile);
  }
  std::error_code error;
  // Looks at the link itself, so a dangling link counts as existing and is refused below instead
  // of passing as a free path.
  if (!fs::exists(fs::symlink_status(path, error))) return std::nullopt;
  // The regular-file test comes first, so that a folder or a pipe is never opened for its
  // signature.
  if (!(fs::is_regular_file(path, error) && IsZipArchive(path))) return refused(FailureKind::kArchiveNotZip);
  // A Word .docx or any other zip container is someone's document, never ours to replace.
  if (!IsUploadArchive(path)) return refused(FailureKind::kArchiveNotUploadArchive);
  return std::nullopt;
}

PackReport PackIfAnalysed(Workspace& workspace, PackObserver& observer) {
  // Kept in a local until the function returns, so the hold covers the packing and the telling.
  const HoldAttempt attempt = TryHold(workspace);
  // Failure before hold: an unusable lock leaves `held` null too and would otherwise be reported
  // as a busy folder.
  if (attempt.failure) return NotPackedTold<PackFailed>(*attempt.failure, observer);
  if (!attempt.held) return NotPackedTold<PackBusy>(BusyFolder(workspace), observer);
  return PackAnalysed(workspace, observer);
}

PackReport PackLastRun(Workspace& workspace, const fs::path& archive, PackObserver& observer) {
  const HoldAttempt attempt = TryHold(workspace);
  if (attempt.failure) return NotPackedTold<PackFailed>(*attempt.failure, observer);
  if (!attempt.held) return NotPackedTold<PackBusy>(BusyFolder(workspace), observer);
  // The window keeps the list the last run walked; the command line takes it back.
  if (fs::exists(workspace.FileListPath())) workspace.LoadFileList();
  std::optional<Failure> refusal;
  // Only an empty list with both result files means a run that walked nothing; without them
  // PackAnalysed answers kNotAnalysed, provided the archive path is acceptable.
  if (workspace.ResultFilesExist() && workspace.List().Empty()) {
    refusal = Failure{FailureKind::kNothingListed, {}, {}, {}};
  } else {
    refusal = ArchivePathProblem(workspace, archive);
  }
  if (!refusal) return PackAnalysed(workspace, observer);
  return NotPackedTold<PackRefused>(std::move(*refusal), observer);
}

// The observer is told outside the try block, so an exception of its own is not reported as a
// packing failure.
PackReport PackHeld(Workspace& workspace, PackObserver& observer) {
  PackReport report = WriteArchiveReportingErrors(workspace, observer);
  observer.PackEnded(report);
  return report;
}

}  // namespace tessaly
