#include "text/normalise.h"

#include "text/line_file.h"
#include "text/text_helpers.h"

namespace tessaly {

std::vector<std::string> NormaliseLines(const std::vector<std::string>& lines) {
  std::vector<std::string> result;
  result.reserve(lines.size());
  for (const auto& line : lines) result.push_back(ToHalfWidth(line));
  return result;
}

void NormaliseTemplateFile(const std::filesystem::path& path) { WriteLines(path, NormaliseLines(ReadLines(path))); }

}  // namespace tessaly
