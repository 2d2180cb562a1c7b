#pragma once
// Text files of lines in code page 936: read with any line end, written with CR LF.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

// Splits text into lines at CR, LF or CR LF; a final line end starts no new line.
std::vector<std::string> SplitLines(std::string_view bytes);

// Every line followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

// The lines of a file. Throws std::filesystem::filesystem_error naming the file and the
// system's reason when it cannot be read.
std::vector<std::string> ReadLines(const std::filesystem::path& path);

// Creates or replaces the file with every line followed by CR LF. Throws
// std::filesystem::filesystem_error naming the file and the system's reason when it
// cannot be written.
void WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace tessaly
