#pragma once
// Why a run goes on without its text cache (conversion/text_cache.h), or ignored an
// entry of it. The run's results are the same either way: it converts what it did not find.

#include <filesystem>
#include <system_error>

#include "text/private_folder.h"

namespace tessaly {

enum class TextCacheProblem {
  kUnsafeFolder,    // unsafe: the folder and its fault
  kFolderUnusable,  // path: the folder that cannot be made or opened; reason: the system's
  kCannotKeep,      // path: the entry that cannot be written (not writable, full); reason: the system's
  kDamagedEntry,    // path: the entry that is not whole; the document is converted again
};

struct TextCacheNotice {
  TextCacheProblem problem;
  std::filesystem::path path;
  UnsafeFolderFault unsafe = {};  // for kUnsafeFolder
  std::error_code reason;
};

}  // namespace tessaly
