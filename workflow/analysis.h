#pragma once
// The analysis of one template text: is it a template, do its fields pass the
// checks, and which statement builder turns it into its INSERT statement.

#include <string_view>

#include "form/analysis_result.h"
#include "form/template_text.h"
#include "statements/statement_inputs.h"

namespace tessaly {

using AnalysisInputs = StatementInputs;

// Analyses the normalised template text; the checks and the builders each read it from
// its start. The printed labels in `text` are first given the lines the reading expects
// (form/label_lines.h). `text_file_name` is the code page 936 file name of the template
// text file. A header that names no document kind (强制, 推荐, 指导 or 样品) is rejected.
AnalysisResult AnalyseDocText(TemplateText& text, std::string_view text_file_name, const AnalysisInputs& inputs);

}  // namespace tessaly
