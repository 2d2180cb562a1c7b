#pragma once
// What a statement builder needs beyond the template text: the department list, and
// the submission list that names the drafts.

#include <filesystem>
#include <vector>

namespace tessaly {

struct StatementInputs {
  std::filesystem::path department_list;
  // Full paths of the submission list, in list order.
  const std::vector<std::filesystem::path>& submission_items;
};

}  // namespace tessaly
