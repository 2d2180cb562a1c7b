#pragma once
// Writes a zip archive of files, each under a member name of our choosing.

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "text/regular_file.h"

namespace tessaly {

struct ArchiveMember {
  std::string name;              // code page 936 bytes, stored as they are
  std::filesystem::path source;  // the plain file whose content the member holds
  // The content hash (text/content_hash.h) the source must have; empty: any.
  std::string content_hash = {};
  bool operator==(const ArchiveMember&) const = default;
};

enum class ZipProblem {
  kCannotRead,          // a member's source; error: the system's reason
  kCannotWrite,         // the archive; error: the system's reason
  kInterrupted,         // the archive: an interruption ended the writing
  kChangedAfterRun,     // a member's source no longer has the content it was packed for
  kMemberNameNotPlain,  // a member's source whose name is no plain relative name; see member_name
  kNotRegularFile,      // a member's source that is no plain file; see file_kind
};

struct ZipFailure {
  ZipProblem problem = ZipProblem::kCannotWrite;
  std::filesystem::path file;               // the member's source or the archive itself
  std::error_code error = {};               // kCannotRead, kCannotWrite: the system's reason; none when it gave none
  std::string member_name = {};             // kMemberNameNotPlain: the name, code page 936
  FileKind file_kind = FileKind::kRegular;  // kNotRegularFile: what the source is
  bool operator==(const ZipFailure&) const = default;
};

// Writes the members, deflated and in order, to a new archive that replaces the one
// at `archive` only once it is complete; nothing is left behind on failure. Names
// are stored as code page 936 with the UTF-8 flag clear, each with a Unicode Path
// extra field. Each source is opened without blocking or following a link and must be a
// plain file; one whose content does not match its hash fails. Returns the first
// failure, or nullopt when the archive is in place. An interruption
// (text/interruption.h) ends the writing as a failure.
std::optional<ZipFailure> ZipFiles(const std::filesystem::path& archive, const std::vector<ArchiveMember>& members);

}  // namespace tessaly
