#pragma once

#include <filesystem>
#include <string>

namespace tessaly::converter_helper {

// The file URL of an absolute path, every byte outside the unreserved set percent-escaped,
// so a name reaches the office byte for byte whatever its encoding.
std::string FileUrl(const std::filesystem::path& path);

}  // namespace tessaly::converter_helper
