#pragma once
// The office engine in this process: one LibreOfficeKit instance, read through the
// engine's own UNO API without a bridge between. The fast route.

#include <filesystem>

#include "conversion/converter_helper/engine_entry_points.h"
#include "conversion/converter_helper/office_route.h"

namespace tessaly::converter_helper {

StartedRoute StartInProcess(const std::filesystem::path& program_folder, const std::filesystem::path& profile_folder,
                            const EntryPoints& entry_points);

}  // namespace tessaly::converter_helper
