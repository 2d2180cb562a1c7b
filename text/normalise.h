#pragma once
// Normalisation of a converted document, line by line, before anything reads it.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

// Full-width forms as ASCII, em-dash runs as one "-" (FromFullWidth), then every
// quote doubled (EscapeQuotes), so that any part of the line can stand inside an SQL
// string literal as it is.
std::string NormaliseLine(std::string_view line);

std::vector<std::string> NormaliseLines(const std::vector<std::string>& lines);

// Rewrites the template text file in place with normalised lines, each ending in CR LF,
// and returns them. Throws std::runtime_error naming the file when it cannot be read
// or written.
std::vector<std::string> NormaliseTemplateFile(const std::filesystem::path& path);

}  // namespace tessaly
