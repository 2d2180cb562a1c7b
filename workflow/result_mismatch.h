#pragma once
// What keeps a working folder's result files from belonging to the list's last run and
// to its documents as they are now: why packing refuses them.

#include <cstddef>
#include <filesystem>

#include "text/regular_file.h"

namespace tessaly {

// What keeps the result files from belonging to the list's last run and its documents.
enum class MismatchKind {
  kNoRecord,
  kDamagedRecord,
  kUnmarkedRecord,         // the record does not carry the user's own mark
  kFileListNotWritten,     // AddList.Txt is not the one the run wrote
  kCommandFileNotWritten,  // SQLCommand.SQL is not the one the run wrote
  kListChanged,            // the list is not the one the run walked
  kCountsDiffer,           // proposals and statements
  kDocumentChanged,        // path: the document
  kDocumentNotRegular,     // path: the document; file_kind: what it is now
};

struct ResultMismatch {
  MismatchKind kind;
  std::filesystem::path path;
  FileKind file_kind = FileKind::kRegular;  // kDocumentNotRegular
  std::size_t proposals = 0;
  std::size_t statements = 0;
  bool operator==(const ResultMismatch&) const = default;
};

}  // namespace tessaly
