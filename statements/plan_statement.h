#pragma once
// The INSERT statement for t_item_Plan_temp from the template text of a plan
// project (kinds 强制, 推荐 and 指导).

#include <string_view>
#include <vector>

#include "form/analysis_result.h"
#include "form/field_reading.h"
#include "form/template_text.h"
#include "statements/statement_inputs.h"

namespace tessaly {

// Reads the text from its start. `text_file_name` is the code page 936 file name of
// the template text file, the proposal's name followed by "100200.txt": it names the
// drafts of the proposal. The result is the statement, a conversion error when the
// text broke off, or a refused statement when a value cannot be written (the reason
// is its one note). `read` gets the values of the required fields as the
// statement carries them.
AnalysisResult BuildPlanSql(TemplateText& text, std::string_view text_file_name, const StatementInputs& inputs,
                            std::vector<FieldValue>& read);

}  // namespace tessaly
