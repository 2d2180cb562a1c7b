#pragma once
// Normalisation of a converted document: every line through ToHalfWidth.

#include <filesystem>
#include <string>
#include <vector>

namespace tessaly {

std::vector<std::string> NormaliseLines(const std::vector<std::string>& lines);

// Rewrites the template text file in place with normalised lines, each ending in CR LF.
// Throws std::runtime_error naming the file when it cannot be read or written.
void NormaliseTemplateFile(const std::filesystem::path& path);

}  // namespace tessaly
