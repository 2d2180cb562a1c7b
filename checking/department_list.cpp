/*
 * Reads the department list file into code and name pairs, one per line.
 */
#include "checking/department_list.h"

#include <fstream>
#include <iterator>

#include "checking/template_text.h"

namespace tessaly {

Department ParseDepartmentLine(const std::string& line) {
  // Only the first blank splits: "12 A B" gives code "12" and name "A B"; without a blank the code
  // stays empty.
  const auto blank = line.find(' ');
  if (blank == std::string::npos) return {"", line};
  return {line.substr(0, blank), line.substr(blank + 1)};
}

std::optional<std::vector<Department>> ReadDepartmentList(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string bytes;
  try {
    // These iterators bypass the stream's own error handling, so a failed read may throw here.
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    return std::nullopt;  // opened but unreadable, such as a folder
  }
  if (file.bad()) return std::nullopt;
  std::vector<Department> departments;
  for (const auto& line : TemplateText::SplitLines(bytes)) departments.push_back(ParseDepartmentLine(line));
  return departments;
}

}  // namespace tessaly
