#include "workflow/analysis.h"

#include <optional>
#include <vector>

#include "checking/check_log.h"
#include "checking/check_run.h"
#include "form/document_kind.h"
#include "form/field_reading.h"
#include "form/label_lines.h"
#include "statements/plan_statement.h"
#include "statements/sample_statement.h"
#include "text/gbk.h"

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
    plan = BuildPlanSql(text, text_file_name, inputs, read);
    if (plan->outcome != AnalysisOutcome::kStatement) return *plan;
  }
  if (!NamesSample(header)) return *plan;  // without 样品 the header names a plan kind
  read.clear();
  return BuildSampleSql(text, inputs, read);
}

// One numbered finding for each required field the statement would have lost.
void ReportUnreadFields(const std::vector<FormField>& unread, Reporter& ui) {
  static const std::string kUnread = Gbk("：未能从文档中读出，请检查表格版式;");
  CheckLog log(ui);
  for (const FormField field : unread) log.AddCheckMessage(FieldName(field) + kUnread);
}

}  // namespace

bool CheckDocHeader(const TemplateText& text, Reporter& ui) {
  if (NamesAnyKind(text.Header())) return true;
  ui.AddInformation(Gbk("    不符合申报文件格式"));
  ui.AddInformation(Gbk("    文件头需要包含(强制、推荐、指导、样品)其中一种字样!"));
  ui.AddInformation(Gbk("    请从列表中删除此文件。"));
  return false;
}

// The checks and the builders read the labels in the lines they expect, however the
// page wrapped them. A statement that lacks a value the check found filled is refused:
// the reading lost its way, and the user must hear so rather than get an empty column.
AnalysisResult AnalyseDocText(TemplateText& text, std::string_view text_file_name, const AnalysisInputs& inputs) {
  text = TemplateText(CanonicalLabelLines(text.Lines()));
  if (!CheckDocHeader(text, inputs.ui)) return AnalysisResult::Without(AnalysisOutcome::kHeaderRejected);
  const TemplateCheck check = CheckTemplate(text, inputs.department_list, inputs.ui);
  if (!check.passed) return AnalysisResult::Without(AnalysisOutcome::kCheckFailed);
  inputs.ui.AddInformation(Gbk("           OK!文件格式正确！"));
  std::vector<FieldValue> read;
  AnalysisResult result = BuildStatement(text, text_file_name, inputs, read);
  if (result.outcome != AnalysisOutcome::kStatement) return result;
  const std::vector<FormField> unread = UnreadFields(check.filled, read);
  if (unread.empty()) return result;
  ReportUnreadFields(unread, inputs.ui);
  return AnalysisResult::Without(AnalysisOutcome::kStatementRefused);
}

}  // namespace tessaly
