#include "workflow/analysis.h"

#include <optional>

#include "checking/check_run.h"
#include "form/document_kind.h"
#include "statements/plan_statement.h"
#include "statements/sample_statement.h"
#include "text/gbk.h"

namespace tessaly {
namespace {

// The plan kinds, each calling the plan builder once.
bool (*const kPlanKinds[])(std::string_view) = {NamesMandatory, NamesRecommended, NamesGuidance};

}  // namespace

bool CheckDocHeader(const TemplateText& text, Reporter& ui) {
  if (NamesAnyKind(text.Header())) return true;
  ui.AddInformation(Gbk("    不符合申报文件格式"));
  ui.AddInformation(Gbk("    文件头需要包含(强制、推荐、指导、样品)其中一种字样!"));
  ui.AddInformation(Gbk("    请从列表中删除此文件。"));
  return false;
}

// A header may name several kinds; each builder is called in turn and the last one
// decides, except that once a builder has given no statement no later builder may
// give one.
AnalysisResult AnalyseDocText(TemplateText& text, std::string_view text_file_name, const AnalysisInputs& inputs) {
  if (!CheckDocHeader(text, inputs.ui)) return AnalysisResult::Without(AnalysisOutcome::kHeaderRejected);
  if (!CheckTemplateFields(text, inputs.department_list, inputs.ui)) {
    return AnalysisResult::Without(AnalysisOutcome::kCheckFailed);
  }
  inputs.ui.AddInformation(Gbk("           OK!文件格式正确！"));
  const std::string& header = text.Header();
  std::optional<AnalysisResult> plan;
  for (const auto names_kind : kPlanKinds) {
    if (!names_kind(header)) continue;
    plan = BuildPlanSql(text, text_file_name, inputs);
    if (plan->outcome != AnalysisOutcome::kStatement) return *plan;
  }
  if (NamesSample(header)) return BuildSampleSql(text, inputs);
  return *plan;  // without 样品 the header names a plan kind
}

}  // namespace tessaly
