/*
 * Turns the lines of the department file into code and name pairs and searches them from the
 * front, so that the earliest of several equal entries wins.
 */
#include "form/department_list.h"

#include <stdexcept>

#include "text/line_file.h"
#include "text/text_helpers.h"

namespace tessaly {

Department ParseDepartmentLine(const std::string& line) {
  const auto blank = line.find(' ');
  // "604 A B" gives code "604" and name "A B"; only the first blank splits.
  if (blank == std::string::npos) return {"", line};
  return {line.substr(0, blank), line.substr(blank + 1)};
}

std::optional<std::vector<Department>> ReadDepartmentList(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  try {
    lines = ReadLines(path);
  } catch (const std::runtime_error&) {
    // An unreadable file stays distinct from an empty one, which gives an empty list.
    return std::nullopt;
  }
  std::vector<Department> departments;
  departments.reserve(lines.size());
  for (const auto& line : lines) departments.push_back(ParseDepartmentLine(line));
  return departments;
}

const Department* FindDepartmentByCode(const std::vector<Department>& departments, std::string_view code) {
  for (const Department& department : departments) {
    // Points into the caller's vector, so it holds only while that vector lives and is not
    // changed.
    if (department.code == code) return &department;
  }
  return nullptr;
}

const Department* FindDepartmentByName(const std::vector<Department>& departments, std::string_view name,
                                       ListedNames listed) {
  for (std::size_t i = 0; i < departments.size(); ++i) {
    const std::string& listed_name = departments[i].name;
    const bool widened = listed == ListedNames::kFirstWidened && i == 0;
    // Only the listed name is widened, so under kFirstWidened the caller's `name` must already be
    // full-width to match the first line.
    if ((widened ? ToFullWidth(listed_name) : listed_name) == name) return &departments[i];
  }
  return nullptr;
}

}  // namespace tessaly
