#pragma once
// Which listed documents the run converts, and where their template texts go.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "conversion/conversion_queue.h"

namespace tessaly {

// The template text of the listed document at `position`: in the run's own folder, so
// that two runs over one document never meet and the document's folder is only read.
std::filesystem::path TemplateTextPath(const std::filesystem::path& run_folder, std::size_t position);

// The conversions of the proposals among `documents` (by their position in the list),
// in list order, but for those whose text the run has already
// (`found` for their position).
std::vector<ConversionJob> ProposalConversions(const std::vector<std::filesystem::path>& documents,
                                               const std::filesystem::path& run_folder,
                                               const std::function<bool(std::size_t)>& found);

}  // namespace tessaly
