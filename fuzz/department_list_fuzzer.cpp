// The department list reader on any bytes: every line gives a department, and code,
// blank and name together are the line again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "form/department_list.h"
#include "text/line_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const auto& line : tessaly::SplitLines(bytes)) {
    const auto department = tessaly::ParseDepartmentLine(line);
    const std::string joined = department.code.empty() && line.find(' ') == std::string::npos
                                   ? department.name
                                   : department.code + " " + department.name;
    if (joined != line) std::abort();
  }
  return 0;
}
