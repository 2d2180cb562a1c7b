#include "workflow/analysis.h"

#include "checking/check_run.h"
#include "form/template_text.h"
#include "form/analysis_result.h"
#include "text/byte_text.h"
#include "form/document_kind.h"
#include "text/gbk.h"
#include "statements/plan_statement.h"
#include "statements/sample_statement.h"

namespace tessaly {
namespace {

// The plan kinds, each calling the plan builder once.
bool (*const kPlanKinds[])(std::string_view) = {NamesMandatory, NamesRecommended, NamesGuidance};

std::string ReadHeader(const std::filesystem::path& template_path) {
  return TemplateText::Load(template_path).Header();
}

}  // namespace

bool CheckDocHeader(const std::filesystem::path& template_path, Reporter& ui) {
  if (NamesAnyKind(ReadHeader(template_path))) return true;
  ui.AddInformation(Gbk("    不符合申报文件格式"));
  ui.AddInformation(Gbk("    文件头需要包含(强制、推荐、指导、样品)其中一种字样!"));
  ui.AddInformation(Gbk("    请从列表中删除此文件。"));
  return false;
}

// A header may name several kinds; each builder is called in turn and the last one
// decides, except that once a builder has refused the document no later builder may
// give it a statement.
std::string AnalyseDocText(const std::filesystem::path& template_path, const AnalysisInputs& inputs) {
  if (!CheckDocHeader(template_path, inputs.ui)) return std::string(kResultNotTemplate);
  if (!CheckTemplateFields(template_path, inputs.department_list, inputs.ui)) {
    return std::string(kResultCheckFailed);
  }
  inputs.ui.AddInformation(Gbk("           OK!文件格式正确！"));
  const std::string header = ReadHeader(template_path);
  std::string result;
  for (const auto names_kind : kPlanKinds) {
    if (!names_kind(header)) continue;
    result = BuildPlanSql(template_path, inputs);
    if (!IsStatement(result)) return result;
  }
  if (NamesSample(header)) result = BuildSampleSql(template_path, inputs);
  return result;
}

}  // namespace tessaly
