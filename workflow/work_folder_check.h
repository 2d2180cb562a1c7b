#pragma once
// What the window tells about its working folder: whether the department list is there,
// and whether the run can write its result files there, with the system's reason.

#include <filesystem>
#include <system_error>

namespace tessaly {

struct WorkFolderCheck {
  bool department_list = false;  // branch.txt is there, a plain file
  std::error_code unwritable;    // why nothing can be written there; empty when it can
};

WorkFolderCheck CheckWorkFolder(const std::filesystem::path& folder);

}  // namespace tessaly
