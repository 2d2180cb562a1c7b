/*
 * Rewrites a template text file in place, each line passed through ToHalfWidth and ended by CR LF.
 */
#include "processing/normalise.h"

#include <fstream>
#include <stdexcept>

#include "checking/template_text.h"
#include "processing/text_helpers.h"

namespace tessaly {

std::vector<std::string> NormaliseLines(const std::vector<std::string>& lines) {
  std::vector<std::string> result;
  result.reserve(lines.size());
  for (const auto& line : lines) result.push_back(ToHalfWidth(line));
  return result;
}

void NormaliseTemplateFile(const std::filesystem::path& path) {
  const auto lines = NormaliseLines(TemplateText::Load(path).Lines());
  // Truncates the file just read, so loading has to come first.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  for (const auto& line : lines) file << line << "\r\n";
  // Closing flushes the buffer, so the check below also sees late write errors.
  file.close();
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace tessaly
