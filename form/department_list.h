#pragma once
// The department list branch.txt: one competent department per line, code and name
// split at the first blank.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tessaly {

struct Department {
  std::string code;  // text before the first blank; empty when the line has none
  std::string name;  // everything after that blank, untrimmed
};

Department ParseDepartmentLine(const std::string& line);

// The departments of the file in order; nullopt when the file cannot be read.
std::optional<std::vector<Department>> ReadDepartmentList(const std::filesystem::path& path);

}  // namespace tessaly
