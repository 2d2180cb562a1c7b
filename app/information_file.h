#pragma once
// The information list saved as a text file.

#include <filesystem>
#include <string>
#include <vector>

namespace tessaly {

// Writes the lines (code page 936) each followed by CR LF, replacing the file. Throws
// std::runtime_error naming the file when it cannot be written.
void SaveInformationList(const std::vector<std::string>& lines, const std::filesystem::path& path);

}  // namespace tessaly
