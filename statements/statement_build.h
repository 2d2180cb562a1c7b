#pragma once
// One statement being built, for either builder: its columns are named as their values
// are appended, so the head's column list and the values cannot fall out of step; a
// field's column comes from the field table (form/form_fields.h). The values of the
// fields the check can find filled are noted for the comparison with the check.

#include <string>
#include <string_view>
#include <vector>

#include "form/analysis_result.h"
#include "form/field_reading.h"
#include "form/form_fields.h"
#include "form/template_text.h"
#include "statements/statement_inputs.h"
#include "statements/variant.h"

namespace tessaly {

class StatementBuild {
 public:
  StatementBuild(TemplateText& text, const StatementInputs& inputs, std::vector<FieldValue>& read, Variant variant,
                 FormKind kind);

  TemplateText& text;
  const StatementInputs& inputs;
  const Variant variant;
  const FormKind kind;  // the form the fields are read on

  // The field's value as every reading takes it (ReadFieldValue) on this form.
  std::string Read(FormField field);
  // The value with its lines, as the check reads a choice and the entries it governs:
  // wherever the form prints the field.
  FieldText ReadEntry(FormField field);
  // Notes the value the statement carries for the field; returns it.
  std::string Note(FormField field, std::string value, bool choice = false);

  // Appends "'" + trimmed value + "'," as the column's value.
  void Append(std::string_view column, std::string_view value);
  // The field's own column, its value noted.
  void Append(FormField field, const std::string& value, bool choice = false);
  // Appends "'" + mark + trimmed value + mark + "'," as the field's column, not noted.
  void AppendMarked(FormField field, std::string_view mark, std::string_view value);
  // The column's value as it stands, without quotes.
  void AppendRaw(std::string_view column, std::string_view as_written);
  // Text between two values that is no column's (the plan statement's groups).
  void AppendBetween(std::string_view between) { values_ += between; }

  // Notes why there is no statement; false, for the step to return.
  bool Refuse(DocumentNote reason);
  AnalysisResult Refused() {
    return AnalysisResult::Without(AnalysisOutcome::kStatementRefused, {std::move(refusal_)});
  }

  // "insert into " + table + "(" + columns + ")" + before_values + "values(" + values + ")".
  AnalysisResult Finish(std::string_view table, std::string_view before_values) const;

 private:
  std::string_view ColumnOf(FormField field) const;

  std::vector<FieldValue>& read_;
  std::vector<std::string_view> columns_;
  std::string values_;
  DocumentNote refusal_;
};

// Columns f_branch to f_draft_unit, which both statements share; `units` is the field
// of the drafting units. False when the department list is missing.
bool AppendOrganisationColumns(StatementBuild& build, FormField units);

// The content columns both statements share: f_orderc and f_bound.
void AppendPurposeAndScope(StatementBuild& build);

}  // namespace tessaly
