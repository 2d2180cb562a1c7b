#pragma once
// The members of the upload archive and their names. The plan-project statements
// refer to each draft by its list position, so the draft's member name carries it.

#include <filesystem>
#include <vector>

#include "form/submission_list.h"
#include "packaging/zip_files.h"

namespace tessaly {

// Whether the file is an upload archive as UploadMembers makes them: a zip archive whose
// members are "sqlcommand.sql", drafts ("draft" + number + ".doc") and proposals, and
// nothing else. Only such an archive may be replaced by a new one.
bool IsUploadArchive(const std::filesystem::path& path);

// In list order: each proposal (a file name holding "建议书.doc", byte for byte) under
// its file name, or under its full path without the leading "/" when an earlier
// member already has that name; every other document as "draft" + position + ".doc";
// then the command file as "sqlcommand.sql". Every member is read from where it lies.
std::vector<ArchiveMember> UploadMembers(const SubmissionList& list, const std::filesystem::path& command_file);

}  // namespace tessaly
