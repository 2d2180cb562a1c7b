#pragma once
// What a statement builder needs beyond the template text: where it reports, the
// department list, and the submission list that names the drafts.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "form/reporter.h"

namespace tessaly {

struct StatementInputs {
  Reporter& ui;
  std::filesystem::path department_list;
  // Full code page 936 paths of the submission list, in list order.
  const std::vector<std::string>& submission_items;
  // The template text's file name as the rules see it (the proposal's file name followed
  // by "100200.txt"), when the file lies under another name; otherwise its own name.
  std::optional<std::string> template_name = std::nullopt;
};

}  // namespace tessaly
