#include "statements/sample_statement.h"

#include <utility>
#include <variant>

#include "form/department_entry.h"
#include "form/entry_values.h"
#include "form/form_labels.h"
#include "form/plan_years.h"
#include "statements/committee.h"
#include "statements/conversion_check.h"
#include "statements/department_code.h"
#include "statements/end_year.h"
#include "statements/statement_text.h"
#include "statements/technical_unit.h"
#include "text/byte_text.h"
#include "text/gbk.h"
#include "text/text_helpers.h"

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
  std::vector<FieldValue>& read;
  std::string statement;
  DocumentNote refusal;  // why there is no statement, once a step returned false

  // Notes why there is no statement; false, for the step to return.
  bool Refuse(DocumentNote reason) {
    refusal = std::move(reason);
    return false;
  }
  std::string Read(const std::string& label, const std::string& stop, int skip = 1) {
    return text.ReadField(label, stop, skip);
  }
  // The value of a required field, noted for the comparison with the check.
  std::string Note(FormField field, std::string value, bool choice = false) {
    read.push_back({field, value, choice});
    return value;
  }
  void Append(std::string_view value) { AppendValue(statement, value); }
  void Append(FormField field, const std::string& value) { Append(Note(field, value)); }
};

// Rule B: "研制" for a developed sample, "复制" for a copy (also when both are ticked).
std::string DevelopmentOrCopy(SampleBuild& build) {
  const FormLabels& labels = Labels();
  std::string line = build.text.LineAfter(labels.research_or_copy);
  if (!IsTicked(line, labels.research) && !IsTicked(line, labels.copy)) {
    build.text.NextLine();
    line = build.text.Current();
  }
  if (IsTicked(line, labels.copy)) return labels.copy;
  if (IsTicked(line, labels.research)) return labels.research;
  return "";
}

// Rule C: the copied sample's number, collected from the first line after "被复制"
// that holds "GSB", that line upper-cased. The first three bytes stand for "GSB".
std::string CopiedSampleNumber(SampleBuild& build) {
  const FormLabels& labels = Labels();
  build.text.FindLabel(labels.copied_number);
  build.text.NextLine();
  build.text.SeekUpperCased("GSB");
  const std::string number = build.text.CollectUntil(labels.foreign_sample_start);
  return "GSB " + Trim(BytesFrom(number, 3));
}

// Rule D: the start-year line, searched on from the line that ended the previous field.
YearEntry StartYearEntry(SampleBuild& build) {
  build.text.NextLine();
  build.text.SeekLabel(Labels().start_year);
  build.text.NextLine();
  return YearEntryOf(build.text.Current(), UnfilledYear::kEmpty);
}

// Columns f_cname to f_devel_sample.
void AppendProjectColumns(SampleBuild& build) {
  const FormLabels& labels = Labels();
  AppendMarkedValue(build.statement, kNameMark,
                    build.Note(FormField::kChineseName, build.Read(labels.chinese_name, labels.project_name)));
  build.Append(FormField::kEnglishName, build.Read(labels.english_name, labels.research_start));
  build.Append(SampleClassCode(build.text.LineAfter(labels.sample_class)));
  const std::string development = build.Note(FormField::kResearchOrCopy, DevelopmentOrCopy(build), true);
  build.Append(development);
  build.Append(development == labels.copy ? CopiedSampleNumber(build) : "");
}

// Columns f_branch to f_end_Year; false when a value cannot be given.
bool AppendOrganisationAndYearColumns(SampleBuild& build) {
  const FormLabels& labels = Labels();
  const DepartmentEntry department = ReadDepartmentEntry(build.text);
  build.Note(FormField::kDepartment, department.text);
  const auto code = LookupDepartmentCode(department, Variant::kSample, build.inputs.department_list);
  if (const auto* missing = std::get_if<MissingDepartmentList>(&code)) return build.Refuse(*missing);
  AppendMarkedValue(build.statement, kDepartmentMark, std::get<std::string>(code));
  build.Append("");
  const std::string committee = build.Note(FormField::kCommittee, ReadCommitteeName(build.text));
  const TcScNumbers numbers =
      IsCommitteeNameFilled(committee) ? SplitTcSc(build.text, Variant::kSample) : TcScNumbers{};
  build.Append(numbers.tc);
  build.Append(numbers.sc);
  build.Append(FormField::kTechnicalUnit, ReadTechnicalUnit(build.text, Variant::kSample));
  build.Append(FormField::kSampleUnits, build.Read(labels.sample_units, labels.department));
  build.Append(EmptyWhenNotFilled(build.Read(labels.foreign_sample, labels.sample_class_start)));
  build.Append(kStartYearPlaceholder);
  const YearEntry start = StartYearEntry(build);
  const EndYear end_year = ReadEndYear(build.text, start);
  if (!end_year.problem.empty()) return build.Refuse(Refusal{end_year.problem});
  build.Append(FormField::kCompletion, end_year.year);
  return true;
}

void AppendContentColumns(SampleBuild& build) {
  const FormLabels& labels = Labels();
  build.Append(FormField::kPurpose, build.Read(labels.purpose, labels.scope));
  build.Append(FormField::kScope, build.Read(labels.scope, labels.situation_start, 2));
  build.Append(FormField::kSituation, build.Read(labels.situation, labels.remarks, 2));
  build.Append("");
  build.Append(EmptyWhenNotFilled(build.Read(labels.remarks, labels.remarks_end)));
  build.Append(kFillDatePlaceholder);
  build.Append(kDeclSignPlaceholder);
  AppendValue(build.statement, kWritIdPlaceholder, kLastValueClosing);
}

}  // namespace

// A line that begins with no class text, "请选择" among them, gives no code.
std::string SampleClassCode(std::string_view class_line) {
  static const std::pair<std::string, std::string> kClasses[] = {
      {Gbk("地质"), "01"},     {Gbk("物理特性"), "02"},       {Gbk("钢铁"), "03"},         {Gbk("有色金属"), "04"},
      {Gbk("化工产品"), "05"}, {Gbk("煤炭石油"), "06"},       {Gbk("环境化学分析"), "07"}, {Gbk("建材产品"), "08"},
      {Gbk("核材料"), "09"},   {Gbk("高分子材料"), "10"},     {Gbk("生物"), "11"},         {Gbk("临床"), "12"},
      {Gbk("药品"), "13"},     {Gbk("工程与技术特性"), "14"}, {Gbk("物理与"), "15"},       {Gbk("其他"), "16"},
  };
  for (const auto& [text, code] : kClasses) {
    if (BeginsWith(class_line, text)) return code;
  }
  return "";
}

AnalysisResult BuildSampleSql(TemplateText& text, const StatementInputs& inputs, std::vector<FieldValue>& read) {
  SampleBuild build{text, inputs, read, std::string(kSampleHead), {}};
  if (!ConversionComplete(text, kSampleConversionLimit)) {
    return AnalysisResult::Without(AnalysisOutcome::kConversionError);
  }
  AppendProjectColumns(build);
  if (!AppendOrganisationAndYearColumns(build)) {
    return AnalysisResult::Without(AnalysisOutcome::kStatementRefused, {std::move(build.refusal)});
  }
  AppendContentColumns(build);
  return AnalysisResult::Statement(std::move(build.statement));
}

}  // namespace tessaly
