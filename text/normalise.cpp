/*
 * Applies the per-line normalisation to single lines, to lists, and to a file that is rewritten in
 * place, keeping the number and order of lines.
 */
#include "text/normalise.h"

#include "text/line_file.h"
#include "text/text_helpers.h"

namespace tessaly {

std::string NormaliseLine(std::string_view line) { return EscapeQuotes(FromFullWidth(line)); }

std::vector<std::string> NormaliseLines(const std::vector<std::string>& lines) {
  std::vector<std::string> result;
  result.reserve(lines.size());
  for (const auto& line : lines) result.push_back(NormaliseLine(line));
  return result;
}

std::vector<std::string> NormaliseTemplateFile(const std::filesystem::path& path) {
  // The whole file is in memory before WriteLines empties the same path.
  std::vector<std::string> lines = NormaliseLines(ReadLines(path));
  WriteLines(path, lines);
  return lines;
}

}  // namespace tessaly
