#pragma once
// Packing: an analysed submission list and its command file become the upload
// archive, and the working state is reset for the next batch.

#include <string_view>

#include "workflow/user_interface.h"
#include "workflow/workspace.h"

namespace tessaly {

// The receiving side takes only archives whose path holds "上传文件" (byte for byte,
// anywhere in the path, folder included).
bool NamesUploadFile(std::string_view gbk_path);

// Packs when both result files exist; otherwise asks for an analysis first and sets
// the buttons for it. True when the archive was written.
bool PackIfAnalysed(Workspace& workspace, UserInterface& ui);

// Packs the submission list the last run walked: checks every document is there,
// asks for the archive path until it names "上传文件" or the dialog is cancelled,
// writes the archive, then deletes the result files, empties the list and resets
// buttons and gauge. A failed archive is reported and changes nothing. True when
// the archive was written.
bool PackUploadFile(Workspace& workspace, UserInterface& ui);

}  // namespace tessaly
