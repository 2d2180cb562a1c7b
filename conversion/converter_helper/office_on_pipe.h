#pragma once
// The office as a process of its own, reached over a UNO pipe: public interfaces only,
// so it works with any office release, at several times the in-process route's cost per
// document. The helper takes it where the in-process route cannot be trusted.

#include <filesystem>

#include "conversion/converter_helper/office_route.h"

namespace tessaly::converter_helper {

StartedRoute StartOnPipe(const std::filesystem::path& program_folder, const std::filesystem::path& profile_folder);

}  // namespace tessaly::converter_helper
