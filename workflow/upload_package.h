#pragma once
// Packing: an analysed submission list and its command file become the upload
// archive, and the working state is reset for the next batch.

#include <optional>
#include <string>
#include <string_view>

#include "workflow/user_interface.h"
#include "workflow/workspace.h"

namespace tessaly {

enum class PackOutcome {
  kPacked,       // the archive is in place and the working state reset
  kNotPacked,    // refused or cancelled; the user was told why
  kBusy,         // another Tessaly process holds the working folder; nothing was done
  kFailed,       // the archive could not be written; nothing half-written remains
  kInterrupted,  // a signal ended packing; nothing half-written remains
};

// The receiving side takes only archives whose path holds "上传文件" (byte for byte,
// anywhere in the path, folder included).
bool NamesUploadFile(std::string_view gbk_path);

// Why the archive may not be written at the path, as the error box text: the path is a
// document or a file of the working folder, or an existing file that is no zip archive
// (an archive is only ever replaced by another). nullopt when the path may be used.
std::optional<std::string> ArchivePathProblem(const Workspace& workspace, const std::string& gbk_path);

// Packs when both result files exist; otherwise asks for an analysis first and sets
// the buttons for it.
PackOutcome PackIfAnalysed(Workspace& workspace, UserInterface& ui);

// Packs the submission list the last run walked: checks every document is there and
// that the result files belong to that run, asks for the archive path until it names
// "上传文件" and may be used or the dialog is cancelled, writes the archive, then deletes
// the result files, empties the list and resets buttons and gauge. A failed archive is
// reported and changes nothing.
PackOutcome PackUploadFile(Workspace& workspace, UserInterface& ui);

}  // namespace tessaly
