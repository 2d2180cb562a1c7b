#include "statements/sample_statement.h"

#include <utility>

#include "checking/field_values.h"
#include "form/analysis_result.h"
#include "text/byte_text.h"
#include "text/gbk.h"
#include "text/text_helpers.h"
#include "statements/committee.h"
#include "statements/conversion_check.h"
#include "statements/department_code.h"
#include "statements/end_year.h"
#include "statements/statement_text.h"
#include "statements/technical_unit.h"

namespace tessaly {
namespace {

constexpr std::string_view kSampleHead =
    "insert into t_item_sample_temp(f_sample_temp,f_unit_code,f_cname,f_ename,f_sample_type_id,"
    "f_devel_code,f_devel_sample,f_branch,f_junr_branch,f_tc,f_sc,f_art_unit,f_draft_unit,"
    "f_intc_name,f_start_Year,f_end_Year,f_orderc,f_bound,f_conci,f_outlay,f_remark,f_fill_date,"
    "f_decl_sign,f_writ_id) values(seq_sample_temp.nextval,'#F_UNIT_CODE',";

struct SampleBuild {
  TemplateText& text;
  const StatementInputs& inputs;
  std::string statement;

  std::string Read(const char* label, const char* stop, int skip = 1) {
    return text.ReadField(Gbk(label), Gbk(stop), skip);
  }
  std::string LineAfter(const char* label) { return text.LineAfter(Gbk(label)); }
  void Append(std::string_view value) { AppendValue(statement, value); }
};

std::string EmptyWhenNotFilled(std::string value) {
  if (IsNotFilled(value)) value.clear();
  return value;
}

// Rule B: "研制" for a developed sample, "复制" for a copy (also when both are ticked).
std::string DevelopmentOrCopy(SampleBuild& build) {
  static const std::string kDevelop = Gbk("研制");
  static const std::string kCopy = Gbk("复制");
  std::string line = build.LineAfter("*研制或复制");
  if (!Contains(line, "1 " + kDevelop) && !Contains(line, "1 " + kCopy)) {
    build.text.NextLine();
    line = build.text.Current();
  }
  if (Contains(line, "1 " + kCopy)) return kCopy;
  if (Contains(line, "1 " + kDevelop)) return kDevelop;
  return "";
}

// Rule C: the copied sample's number, from the first line after "被复制" holding "GSB".
std::string CopiedSampleNumber(SampleBuild& build) {
  build.text.FindLabel(Gbk("被复制"));
  build.text.NextLine();
  while (!Contains(UpperText(build.text.Current()), "GSB") && !build.text.Exhausted()) build.text.NextLine();
  const std::string number = build.text.CollectUntil(Gbk("采用国外"));
  return "GSB " + Trim(BytesFrom(number, 4));
}

// Rule D: the start-year line, searched on from the line that ended the previous field.
std::string StartYearLine(SampleBuild& build) {
  build.text.NextLine();
  build.text.SeekLabel(Gbk("*计划起始年"));
  build.text.NextLine();
  return build.text.Current();
}

// Columns f_cname to f_devel_sample.
void AppendProjectColumns(SampleBuild& build) {
  AppendMarkedValue(build.statement, kNameMark, build.Read("(中文)", "项目名称"));
  build.Append(build.Read("(英文)", "*研制"));
  build.Append(SampleClassCode(build.LineAfter("标样分类号")));
  const std::string development = DevelopmentOrCopy(build);
  build.Append(development);
  build.Append(development == Gbk("复制") ? CopiedSampleNumber(build) : "");
}

// Columns f_branch to f_end_Year; false when a value cannot be given.
bool AppendOrganisationAndYearColumns(SampleBuild& build) {
  const auto code = LookupDepartmentCode(ReadDepartmentText(build.text), Variant::kSample,
                                         build.inputs.department_list, build.inputs.ui);
  if (!code) return false;
  AppendMarkedValue(build.statement, kDepartmentMark, *code);
  build.Append("");
  const bool committee_filled = IsCommitteeNameFilled(ReadCommitteeName(build.text));
  const TcScNumbers numbers = committee_filled ? SplitTcSc(build.text, Variant::kSample) : TcScNumbers{};
  build.Append(numbers.tc);
  build.Append(numbers.sc);
  build.Append(ReadTechnicalUnit(build.text, Variant::kSample));
  build.Append(build.Read("研复制单位", "主管部门"));
  build.Append(EmptyWhenNotFilled(build.Read("采用国外标样", "标样分类")));
  build.Append(kStartYearPlaceholder);
  const std::string start_year_line = EmptyWhenNotFilled(StartYearLine(build));
  const auto end_year = ComputeEndYear(build.text, start_year_line, build.inputs.ui);
  if (!end_year) return false;
  build.Append(*end_year);
  return true;
}

void AppendContentColumns(SampleBuild& build) {
  build.Append(build.Read("*目的﹑意义", "*范围和主要"));
  build.Append(build.Read("*范围和主要", "*国内外", 2));
  build.Append(build.Read("*国内外情况", "备注", 2));
  build.Append("");
  build.Append(EmptyWhenNotFilled(build.Read("备注", "注1")));
  build.Append(kFillDatePlaceholder);
  build.Append(kDeclSignPlaceholder);
  AppendValue(build.statement, kWritIdPlaceholder, kLastValueClosing);
}

}  // namespace

std::string SampleClassCode(std::string_view class_line) {
  static const std::pair<std::string, std::string> kClasses[] = {
      {Gbk("地质"), "01"},         {Gbk("物理特性"), "02"},   {Gbk("钢铁"), "03"},
      {Gbk("有色金属"), "04"},     {Gbk("化工产品"), "05"},   {Gbk("煤炭石油"), "06"},
      {Gbk("环境化学分析"), "07"}, {Gbk("建材产品"), "08"},   {Gbk("核材料"), "09"},
      {Gbk("高分子材料"), "10"},   {Gbk("生物"), "11"},       {Gbk("临床"), "12"},
      {Gbk("药品"), "13"},         {Gbk("工程与技术特性"), "14"}, {Gbk("物理与"), "15"},
      {Gbk("其他"), "16"},
  };
  if (Contains(class_line, Gbk("请选择"))) return "";
  for (const auto& [text, code] : kClasses) {
    if (BeginsWith(class_line, text)) return code;
  }
  return "";
}

std::string BuildSampleSql(const std::filesystem::path& template_path, const StatementInputs& inputs) {
  TemplateText text = TemplateText::Load(template_path);
  SampleBuild build{text, inputs, std::string(kSampleHead)};
  if (!CheckConversion(text, kSampleConversionLimit, inputs.ui)) return std::string(kResultConversionFailed);
  AppendProjectColumns(build);
  if (!AppendOrganisationAndYearColumns(build)) return std::string(kResultCheckFailed);
  AppendContentColumns(build);
  return build.statement;
}

}  // namespace tessaly
