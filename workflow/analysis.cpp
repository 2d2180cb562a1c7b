#include "workflow/analysis.h"

#include <optional>
#include <vector>

#include "checking/check_log.h"
#include "checking/check_run.h"
#include "checking/unread_field.h"
#include "form/document_kind.h"
#include "form/field_reading.h"
#include "form/label_lines.h"
#include "statements/plan_statement.h"
#include "statements/sample_statement.h"

namespace tessaly {
namespace {

// The plan kinds, each calling the plan builder once.
bool (*const kPlanKinds[])(std::string_view) = {NamesMandatory, NamesRecommended, NamesGuidance};

// The builders the header asks for, each reading from the start; the last one decides,
// except that once a builder has given no statement no later builder may give one.
// `read` gets the values of the builder that decides.
AnalysisResult BuildStatement(TemplateText& text, std::string_view text_file_name, const AnalysisInputs& inputs,
                              std::vector<FieldValue>& read) {
  const std::string& header = text.Header();
  std::optional<AnalysisResult> plan;
  for (const auto names_kind : kPlanKinds) {
    if (!names_kind(header)) continue;
    read.clear();
    AnalysisResult built = BuildPlanSql(text, text_file_name, inputs, read);
    if (built.outcome != AnalysisOutcome::kStatement) return built;
    plan = std::move(built);
  }
  if (plan && !NamesSample(header)) return std::move(*plan);
  read.clear();
  return BuildSampleSql(text, inputs, read);
}

// One numbered finding for each required field the statement would have lost.
AnalysisResult RefuseUnreadFields(const std::vector<FormField>& unread) {
  CheckLog log;
  for (const FormField field : unread) log.AddCheckMessage(UnreadFieldText(field));
  return AnalysisResult::Without(AnalysisOutcome::kStatementRefused, log.Notes());
}

}  // namespace

// The checks and the builders read the labels in the lines they expect, however the
// page wrapped them. A statement that lacks a value the check found filled is refused:
// the reading lost its way, and the user must hear so rather than get an empty column.
AnalysisResult AnalyseDocText(TemplateText& text, std::string_view text_file_name, const AnalysisInputs& inputs) {
  text = TemplateText(CanonicalLabelLines(text.Lines()));
  if (!NamesAnyKind(text.Header())) return AnalysisResult::Without(AnalysisOutcome::kHeaderRejected);
  TemplateCheck check = CheckTemplate(text, inputs.department_list);
  if (!check.passed) return AnalysisResult::Without(AnalysisOutcome::kCheckFailed, std::move(check.notes));
  std::vector<FieldValue> read;
  AnalysisResult result = BuildStatement(text, text_file_name, inputs, read);
  if (result.outcome != AnalysisOutcome::kStatement) return result;
  const std::vector<FormField> unread = UnreadFields(check.filled, read);
  return unread.empty() ? result : RefuseUnreadFields(unread);
}

}  // namespace tessaly
