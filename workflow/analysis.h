#pragma once
// The analysis of one template text: is it a template, do its fields pass the
// checks, and which statement builder turns it into its INSERT statement.

#include <filesystem>
#include <string>

#include "workflow/user_interface.h"
#include "statements/statement_inputs.h"

namespace tessaly {

using AnalysisInputs = StatementInputs;

// True when the first line of the file names a document kind (强制, 推荐, 指导 or
// 样品); otherwise adds three information lines saying so.
bool CheckDocHeader(const std::filesystem::path& template_path, Reporter& ui);

// The analysis result of the template text file: "checkWordName", "null_check", "0"
// or the statement. Throws std::runtime_error naming the file when it cannot be read.
std::string AnalyseDocText(const std::filesystem::path& template_path, const AnalysisInputs& inputs);

}  // namespace tessaly
