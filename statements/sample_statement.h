#pragma once
// The INSERT statement for t_item_sample_temp from the template text of a
// standard-sample project (kind 样品).

#include <filesystem>
#include <string>
#include <string_view>

#include "statements/statement_inputs.h"

namespace tessaly {

// The code of the sample class the class line begins with; empty for "请选择" and for
// a line that names no class.
std::string SampleClassCode(std::string_view class_line);

// Reads the template text file and returns the analysis result: the statement,
// "0" when the text conversion broke off, or "null_check" when a value cannot be
// written (the reason is in the information list). Throws std::runtime_error naming
// the file when it cannot be read.
std::string BuildSampleSql(const std::filesystem::path& template_path, const StatementInputs& inputs);

}  // namespace tessaly
