#pragma once
// Which office release is installed: the helper picks its way into the engine by it, and
// a failed start names it.

#include <filesystem>
#include <string>

namespace tessaly {

// The release ("7.4", "25.2") of the office in `program_folder`, from the product key
// its start-up settings carry ("ProductKey=LibreOffice 7.4" in bootstraprc); empty when
// that cannot be read.
std::string OfficeRelease(const std::filesystem::path& program_folder);

}  // namespace tessaly
