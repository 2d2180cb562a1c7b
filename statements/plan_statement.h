#pragma once
// The INSERT statement for t_item_Plan_temp from the template text of a plan
// project (kinds 强制, 推荐 and 指导).

#include <filesystem>
#include <string>

#include "statements/statement_inputs.h"

namespace tessaly {

// Reads the template text file and returns the analysis result: the statement,
// "0" when the text conversion broke off, or "null_check" when a value cannot be
// written (the reason is in the information list). Throws std::runtime_error naming
// the file when it cannot be read.
std::string BuildPlanSql(const std::filesystem::path& template_path, const StatementInputs& inputs);

}  // namespace tessaly
