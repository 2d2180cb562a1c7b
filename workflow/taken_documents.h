#pragma once
// The listed documents as a run takes them: each read once, without following a link,
// into its stamp and, for a proposal, into a copy in the run's own folder that the
// converter loads. What the run stamps, converts and records for packing are so the
// same bytes, whatever another user does to a document in a shared folder meanwhile.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "workflow/run_record.h"

namespace tessaly {

struct TakenDocuments {
  std::vector<DocumentStamp> stamps;  // in list order
  // By position in the list: the copy of a proposal, empty for a draft.
  std::vector<std::filesystem::path> conversion_paths;
};

// Throws as StampDocuments does, and std::filesystem::filesystem_error naming a copy
// that cannot be written.
TakenDocuments TakeDocuments(const std::vector<std::filesystem::path>& paths, const std::filesystem::path& run_folder);

// The first document that no longer holds what the run took, or that can no longer be
// read; nullopt when every one is as it was.
std::optional<std::filesystem::path> FirstChangedDocument(const std::vector<DocumentStamp>& stamps);

}  // namespace tessaly
