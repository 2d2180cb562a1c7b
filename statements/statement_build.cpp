/*
 * Builds one insert statement from two buffers that grow together: the column names, and one
 * string of values in which each value brings its own trailing comma. The steps at the end read
 * the template's fields, note what they read in the caller's list and append to both buffers, and
 * Finish joins these into the final text. A step that cannot go on stores its reason through
 * Refuse and returns false, and Refused then hands that reason over.
 */
#include "statements/statement_build.h"

#include <stdexcept>
#include <utility>
#include <variant>

#include "form/committee_name.h"
#include "form/department_entry.h"
#include "statements/committee.h"
#include "statements/department_code.h"
#include "statements/statement_text.h"
#include "statements/technical_unit.h"

namespace tessaly {

// Keeps references to the text, the inputs and the list of read values, so all three must outlive
// the build.
StatementBuild::StatementBuild(TemplateText& template_text, const StatementInputs& statement_inputs,
                               std::vector<FieldValue>& read, Variant statement_variant, FormKind form_kind)
    : text(template_text), inputs(statement_inputs), variant(statement_variant), kind(form_kind), read_(read) {}

std::string StatementBuild::Read(FormField field) { return ReadFieldValue(text, field, kind).value; }

FieldText StatementBuild::ReadEntry(FormField field) { return ReadFieldWherePrinted(text, field, kind); }

std::string StatementBuild::Note(FormField field, std::string value, bool choice) {
  read_.push_back({field, value, choice});
  return value;
}

// Only a view of the column name is kept, so the name's characters must live until Finish has run.
void StatementBuild::Append(std::string_view column, std::string_view value) {
  columns_.push_back(column);
  AppendValue(values_, value);
}

// The list of read values gets the value as it was read, while the statement gets it trimmed and
// with its quotes paired.
void StatementBuild::Append(FormField field, const std::string& value, bool choice) {
  Append(ColumnOf(field), Note(field, value, choice));
}

void StatementBuild::AppendMarked(FormField field, std::string_view mark, std::string_view value) {
  columns_.push_back(ColumnOf(field));
  AppendMarkedValue(values_, mark, value);
}

void StatementBuild::AppendRaw(std::string_view column, std::string_view as_written) {
  columns_.push_back(column);
  values_ += as_written;
  values_ += ',';
}

bool StatementBuild::Refuse(DocumentNote reason) {
  refusal_ = std::move(reason);
  return false;
}

AnalysisResult StatementBuild::Finish(std::string_view table, std::string_view before_values) const {
  std::string statement = "insert into ";
  statement += table;
  statement += '(';
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (i > 0) statement += ',';
    statement += columns_[i];
  }
  statement += ')';
  statement += before_values;
  statement += "values(";
  statement += values_;
  // Two values leave 'x','y', in the buffer, and this turns the last comma into the closing
  // parenthesis. At least one value must have been appended, and it must come after any text from
  // AppendBetween.
  statement.back() = ')';  // the last value's comma
  return AnalysisResult::Statement(std::move(statement));
}

std::string_view StatementBuild::ColumnOf(FormField field) const {
  const FieldRow& row = RowOf(field);
  const std::string_view column = variant == Variant::kPlan ? row.plan_column : row.sample_column;
  // A missing column is a mistake in the calling code, not in the document, so it throws instead
  // of refusing.
  if (column.empty()) throw std::logic_error("a field without a column in this statement");
  return column;
}

bool AppendOrganisationColumns(StatementBuild& build, FormField units) {
  const DepartmentEntry department = ReadDepartmentEntry(build.text);
  build.Note(FormField::kDepartment, department.text);
  const auto code = LookupDepartmentCode(department, build.variant, build.inputs.department_list);
  // Leaves before the first column is appended, though the department text is already noted.
  if (const auto* missing = std::get_if<MissingDepartmentList>(&code)) return build.Refuse(*missing);
  build.AppendMarked(FormField::kDepartment, kDepartmentMark, std::get<std::string>(code));
  build.Append("f_junr_branch", "");
  const std::string committee = build.Note(FormField::kCommittee, ReadCommitteeName(build.text));
  // TC and SC are split out only for a filled committee name; otherwise both columns take the
  // defaults of TcScNumbers.
  const TcScNumbers numbers = IsCommitteeNameFilled(committee) ? SplitTcSc(build.text, build.variant) : TcScNumbers{};
  build.Append(FormField::kTcSc, numbers.tc);
  build.Append("f_sc", numbers.sc);
  build.Append(FormField::kTechnicalUnit, ReadTechnicalUnit(build.text, build.kind));
  build.Append(units, build.Read(units));
  return true;
}

void AppendPurposeAndScope(StatementBuild& build) {
  build.Append(FormField::kPurpose, build.Read(FormField::kPurpose));
  build.Append(FormField::kScope, build.Read(FormField::kScope));
}

}  // namespace tessaly
