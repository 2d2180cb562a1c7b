#pragma once
// The record of a run without errors, kept beside its result files: the command file
// and the list it wrote, and how each listed document stood when the run began. Packing
// compares it with what lies in the working folder, so that it never packs documents
// with statements they did not give.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "workflow/command_file.h"
#include "workflow/content_digest.h"
#include "workflow/result_mismatch.h"
#include "workflow/workspace.h"

namespace tessaly {

// How a document stood: the digest of its content.
struct DocumentStamp {
  std::filesystem::path path;
  ContentDigest content;
  bool operator==(const DocumentStamp&) const = default;
};

struct RunRecord {
  std::size_t statements = 0;
  ContentDigest command_file;
  ContentDigest file_list;
  std::vector<DocumentStamp> documents;  // in list order
  bool operator==(const RunRecord&) const = default;
};

// How the listed documents stand now, each read whole. Throws NotRegularFile
// (text/regular_file.h) for a document that is no plain file,
// std::filesystem::filesystem_error naming a document that cannot be read.
std::vector<DocumentStamp> StampDocuments(const std::vector<std::filesystem::path>& paths);

std::string FormatRunRecord(const RunRecord& record);
// nullopt when the text is no run record.
std::optional<RunRecord> ParseRunRecord(std::string_view text);

// The record as the run keeps it: its text, then a last line with the text's mark under
// the user's own key (text/secret_key.h). Another user who may write in a shared working
// folder can recompute every digest of a record, but not its mark.
std::string MarkedRunRecord(const RunRecord& record, std::string_view key);
// The record of a marked text; nullopt when it carries no valid mark under `key` or is
// no run record.
std::optional<RunRecord> ParseMarkedRunRecord(std::string_view text, std::string_view key);
// The user's key for the records' marks, in the user's private cache folder. Throws
// std::filesystem::filesystem_error naming the key or its folder when it cannot be had.
std::string RunRecordKey();

// The record in the working folder; nullopt when it is missing, damaged or not marked
// as the user's. Throws std::filesystem::filesystem_error when it cannot be read.
std::optional<RunRecord> ReadRunRecord(const Workspace& workspace);

// Puts the results of a run without errors in place: AddList.Txt, the run record, then
// the command file, each written beside its place, flushed and renamed into it. The
// command file comes last, so a crash at any point leaves the complete new pair or no
// pair at all. Throws std::filesystem::filesystem_error naming the file and the reason.
void PublishResults(const Workspace& workspace, CommandFile& command_file, std::vector<DocumentStamp> stamps);

// nullopt when the result files belong together, to the submission list and to the
// documents as they are now; otherwise what does not match. Throws
// std::filesystem::filesystem_error when a result file cannot be read.
std::optional<ResultMismatch> ResultFilesMismatch(const Workspace& workspace);

}  // namespace tessaly
