#include "form/department_list.h"

#include <stdexcept>

#include "text/line_file.h"

namespace tessaly {

Department ParseDepartmentLine(const std::string& line) {
  const auto blank = line.find(' ');
  if (blank == std::string::npos) return {"", line};
  return {line.substr(0, blank), line.substr(blank + 1)};
}

std::optional<std::vector<Department>> ReadDepartmentList(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  try {
    lines = ReadLines(path);
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
  std::vector<Department> departments;
  for (const auto& line : lines) departments.push_back(ParseDepartmentLine(line));
  return departments;
}

}  // namespace tessaly
