#pragma once
// The record of a run without errors, kept beside its result files: the command file
// and the list it wrote, and how each listed document stood when the run began. Packing
// compares it with what lies in the working folder, so that it never packs documents
// with statements they did not give.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "workflow/command_file.h"
#include "workflow/content_digest.h"
#include "workflow/workspace.h"

namespace tessaly {

// How a document stood: its size and modification time.
struct DocumentStamp {
  std::string path;  // code page 936
  std::uintmax_t size = 0;
  std::int64_t modified_ns = 0;
  bool operator==(const DocumentStamp&) const = default;
};

struct RunRecord {
  std::size_t statements = 0;
  ContentDigest command_file;
  ContentDigest file_list;
  std::vector<DocumentStamp> documents;  // in list order
  bool operator==(const RunRecord&) const = default;
};

// How the listed documents stand now. Throws std::filesystem::filesystem_error naming a
// document that cannot be examined.
std::vector<DocumentStamp> StampDocuments(const std::vector<std::string>& paths);

std::string FormatRunRecord(const RunRecord& record);
// nullopt when the text is no run record.
std::optional<RunRecord> ParseRunRecord(std::string_view text);

// Puts the results of a run without errors in place: AddList.Txt, the run record, then
// the command file, each written beside its place, flushed and renamed into it. The
// command file comes last, so a crash at any point leaves the complete new pair or no
// pair at all. Throws std::filesystem::filesystem_error naming the file and the reason.
void PublishResults(const Workspace& workspace, CommandFile& command_file, std::vector<DocumentStamp> stamps);

// nullopt when the result files belong together, to the submission list and to the
// documents as they are now; otherwise the text saying what does not match. Throws
// std::filesystem::filesystem_error when a result file cannot be read.
std::optional<std::string> ResultFilesMismatch(const Workspace& workspace);

}  // namespace tessaly
