#pragma once
// The department list branch.txt: one competent department per line, code and name
// split at the first blank.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

struct Department {
  std::string code;  // text before the first blank; empty when the line has none
  std::string name;  // everything after that blank, untrimmed
};

Department ParseDepartmentLine(const std::string& line);

// The departments of the file in order; nullopt when the file cannot be read.
std::optional<std::vector<Department>> ReadDepartmentList(const std::filesystem::path& path);

// Which listed names a lookup by name widens (ToFullWidth) before comparing them.
enum class ListedNames {
  kAsListed,      // the statements: every name as the file holds it
  kFirstWidened,  // the checks: the first line's name widened, the later ones as listed
};

// The first department with exactly this code or name; nullptr when there is none.
const Department* FindDepartmentByCode(const std::vector<Department>& departments, std::string_view code);
const Department* FindDepartmentByName(const std::vector<Department>& departments, std::string_view name,
                                       ListedNames listed);

}  // namespace tessaly
