#pragma once
// The INSERT statement for t_item_sample_temp from the template text of a
// standard-sample project (kind 样品).

#include <string>
#include <string_view>
#include <vector>

#include "form/analysis_result.h"
#include "form/field_reading.h"
#include "form/template_text.h"
#include "statements/statement_inputs.h"

namespace tessaly {

// The code of the sample class the class line begins with; empty for a line that
// begins with no class text.
std::string SampleClassCode(std::string_view class_line);

// Reads the text from its start. The result is the statement, a conversion error when
// the text broke off, or a refused statement when a value cannot be written (the
// reason is its one note). `read` gets the values of the required fields
// as the statement carries them.
AnalysisResult BuildSampleSql(TemplateText& text, const StatementInputs& inputs, std::vector<FieldValue>& read);

}  // namespace tessaly
