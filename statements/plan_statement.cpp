#include "statements/plan_statement.h"

#include "form/submission_list.h"
#include "checking/field_values.h"
#include "form/analysis_result.h"
#include "text/byte_text.h"
#include "form/document_kind.h"
#include "text/gbk.h"
#include "text/text_helpers.h"
#include "statements/committee.h"
#include "statements/conversion_check.h"
#include "statements/department_code.h"
#include "statements/end_year.h"
#include "statements/plan_groups.h"
#include "statements/statement_text.h"
#include "statements/technical_unit.h"

namespace tessaly {
namespace {

constexpr std::string_view kHeadColumns =
    "insert into t_item_Plan_temp(f_plan_temp,f_unit_code,f_cname,f_ename,f_item_sign,f_type_sign,"
    "f_forml_code,f_branch,f_junr_branch,f_tc,f_sc,f_art_unit,f_draft_unit,f_intc,f_adopt_flag,"
    "f_intc_name,f_ftp_sign,f_ftp_id,f_start_Year,f_end_Year,f_orderc,f_bound,f_excu_cont,f_excu_id,"
    "f_excu_show,f_legal_syst,f_std_prod,f_conci,";
constexpr std::string_view kBudgetColumn = "f_item_budget,";
constexpr std::string_view kHeadEnd =
    "f_remark,f_addit,f_fill_date,f_decl_sign,f_writ_id,f_affix_sign)values(seq_plan_temp.nextval,"
    "'#F_UNIT_CODE',";

// Bytes of "建议书.doc" + "100200.txt" after the stem of a template text file, and of
// "草案.doc" after the stem of a draft.
constexpr std::size_t kTemplateNameSuffix = 20;
constexpr std::size_t kDraftNameSuffix = 8;

struct PlanBuild {
  TemplateText& text;
  const StatementInputs& inputs;
  std::string template_name;  // file name of the template text file, code page 936
  bool mandatory;             // 强制
  bool guidance;              // 指导: no budget column
  std::string statement;

  std::string Read(const char* label, const char* stop, int skip = 1) {
    return text.ReadField(Gbk(label), Gbk(stop), skip);
  }
  std::string LineAfter(const char* label) { return text.LineAfter(Gbk(label)); }
  void Append(std::string_view value) { AppendValue(statement, value); }
  // A value of the 强制 form only; the other forms leave the column empty.
  void AppendMandatory(const char* label, const char* stop, int skip = 1) {
    Append(mandatory ? Read(label, stop, skip) : "");
  }
};

std::string PlanHead(bool with_budget) {
  std::string head(kHeadColumns);
  if (with_budget) head += kBudgetColumn;
  return head + std::string(kHeadEnd);
}

std::string KindCode(const std::string& header) {
  if (NamesMandatory(header)) return "Q";
  if (NamesRecommended(header)) return "T";
  return "Z";
}

// Rule A: "Z" for a new standard, "X" for a revision (also when both are ticked).
std::string DraftingOrRevision(PlanBuild& build) {
  static const std::string kNew = Gbk("1 制定");
  static const std::string kRevision = Gbk("1 修订");
  std::string line = build.LineAfter("*制定或修订");
  if (!Contains(line, kNew) && !Contains(line, kRevision)) {
    build.text.NextLine();
    line = build.text.Current();
  }
  if (Contains(line, kRevision)) return "X";
  if (Contains(line, kNew)) return "Z";
  return "";
}

bool AppendGroup(PlanBuild& build, const PlanGroup& group, const char* entry) {
  if (!group.rejected.empty()) {
    build.inputs.ui.AddInformation(Gbk(entry) + group.rejected + Gbk(" 输入错误:含有不能写入语句的字符;"));
    return false;
  }
  build.statement += group.text;
  return true;
}

// Rule D: the adopted international standard's number.
std::string AdoptedStandardNumber(PlanBuild& build) {
  const std::string source = Trim(build.Read("采用国际标准", "采标号"));
  if (source == "ITU" || source == Gbk("ISO确认的国际组织") || source == Gbk("国外先进标准")) {
    const std::string number = Trim(build.Read("采标号", "一致性程度标识"));
    return IsNotFilled(number) ? "" : number;
  }
  if (source == Gbk("请选择") || source == Gbk("无")) return "";
  // The text is normalised already: another pass through ToHalfWidth would only
  // double its quotes a second time and store two where the document has one.
  const std::string number = Trim(UpperText(build.LineAfter("采标号")));
  return IsNotFilled(number) ? "" : number;
}

// Rule E: the degree of correspondence; the last ticked option wins.
std::string AdoptionDegree(PlanBuild& build) {
  static const std::string kOptions[] = {"IDT", "MOD", "NEQ"};
  const auto ticked = [](const std::string& line) {
    for (const auto& option : kOptions) {
      if (Contains(line, "1 " + option)) return true;
    }
    return false;
  };
  build.LineAfter("一致性程度标识");
  for (int i = 0; i < 2 && !ticked(build.text.Current()); ++i) build.text.NextLine();
  std::string degree;
  for (const auto& option : kOptions) {
    if (Contains(build.text.Current(), "1 " + option)) degree = option;
  }
  return degree;
}

std::string AdoptionSource(PlanBuild& build) {
  const std::string source = Trim(build.Read("采用国际标准", "采标号"));
  if (IsNotFilled(source)) return "";
  if (source == Gbk("请选择")) return Gbk("无");
  return source;
}

// Rule F: the fast-track flag and code.
void AppendFastTrack(PlanBuild& build) {
  if (build.mandatory) {
    build.Append("");
    build.Append("");
    return;
  }
  const bool fast_track = Contains(build.LineAfter("采用快速程序"), "1 FTP");
  build.Append(fast_track ? "1" : "0");
  std::string code = fast_track ? build.LineAfter("快速程序代码") : "";
  if (IsNotFilled(code)) code.clear();
  build.Append(code);
}

// Rule G: every listed document named like the proposal's draft, by its list number.
std::string AttachmentMarkers(const PlanBuild& build) {
  std::string markers;
  if (build.template_name.size() < kTemplateNameSuffix) return markers;
  const std::string stem = build.template_name.substr(0, build.template_name.size() - kTemplateNameSuffix);
  const auto& items = build.inputs.submission_items;
  for (std::size_t number = 0; number < items.size(); ++number) {
    const std::string name = FileNameOf(items[number]);
    if (name.size() >= kDraftNameSuffix && name.substr(0, name.size() - kDraftNameSuffix) == stem) {
      markers += "'~~draft" + std::to_string(number) + ".doc~~'";
    }
  }
  return markers;
}

// Columns f_cname to f_forml_code and the two groups; false when a group is refused.
bool AppendProjectColumns(PlanBuild& build) {
  AppendMarkedValue(build.statement, kNameMark, build.Read("(中文)", "项目名称"));
  build.Append(build.Read("(英文)", build.guidance ? "采用国际" : "*制定或修订"));
  build.Append(KindCode(build.text.Header()));
  build.Append(build.LineAfter("*标准类别"));
  const std::string drafting = DraftingOrRevision(build);
  build.Append(drafting);
  if (drafting == "X" && !AppendGroup(build, RevisedStandardGroup(ReadRevisedStandards(build.text)),
                                      "被修订标准号:")) {
    return false;
  }
  return AppendGroup(build, IcsGroup(ReadIcsCodes(build.text)), "ics分类号:");
}

// Columns f_branch to f_draft_unit; false when the department list is missing.
bool AppendOrganisationColumns(PlanBuild& build) {
  const auto code = LookupDepartmentCode(ReadDepartmentText(build.text), Variant::kPlan,
                                         build.inputs.department_list, build.inputs.ui);
  if (!code) return false;
  AppendMarkedValue(build.statement, kDepartmentMark, *code);
  build.Append("");
  const bool committee_filled = IsCommitteeNameFilled(ReadCommitteeName(build.text));
  const TcScNumbers numbers = committee_filled ? SplitTcSc(build.text, Variant::kPlan) : TcScNumbers{};
  build.Append(numbers.tc);
  build.Append(numbers.sc);
  build.Append(ReadTechnicalUnit(build.text, Variant::kPlan));
  build.Append(build.Read("*起草单位", "*主管部门"));
  return true;
}

// Columns f_intc to f_end_Year; false when the end year cannot be given.
bool AppendAdoptionAndYearColumns(PlanBuild& build) {
  build.Append(AdoptedStandardNumber(build));
  build.Append(AdoptionDegree(build));
  build.Append(AdoptionSource(build));
  AppendFastTrack(build);
  build.Append(kStartYearPlaceholder);
  const auto end_year = ComputeEndYear(build.text, build.LineAfter("*计划起始年"), build.inputs.ui);
  if (!end_year) return false;
  build.Append(*end_year);
  return true;
}

void AppendContentColumns(PlanBuild& build) {
  build.Append(build.Read("*目的﹑意义", "*范围和主要"));
  build.Append(build.Read("*范围和主要", build.mandatory ? "*主要强制" : "*国内外", 2));
  build.AppendMandatory("*主要强制", "*强制的理由", 2);
  build.Append(build.Read("采标中文名称", build.mandatory ? "*标准类别" : "采用快速程序"));
  build.AppendMandatory("*强制的理由", "*与有关法律");
  build.AppendMandatory("*与有关法律", "*标准所涉及", 3);
  build.AppendMandatory("清单", "*国内外");
  build.Append(build.Read("*国内外情况", build.guidance ? "备注" : "项目成本预算", 2));
  if (!build.guidance) build.Append(build.Read("项目成本预算", "备注"));
  std::string remark = build.Read("备注", "注1");
  if (Contains(remark, "??")) remark.clear();
  build.Append(remark);
}

void AppendClosingColumns(PlanBuild& build) {
  for (const auto placeholder : {kAdditPlaceholder, kFillDatePlaceholder, kDeclSignPlaceholder, kWritIdPlaceholder}) {
    build.Append(placeholder);
  }
  const std::string markers = AttachmentMarkers(build);
  // Without a draft in the list the column still gets a value, so the statement stays whole.
  build.statement += markers.empty() ? "''" : markers;
  build.statement += ")";
}

}  // namespace

std::string BuildPlanSql(const std::filesystem::path& template_path, const StatementInputs& inputs) {
  TemplateText text = TemplateText::Load(template_path);
  const std::string& header = text.Header();
  PlanBuild build{text,
                  inputs,
                  inputs.template_name.value_or(PathText(template_path.filename())),
                  NamesMandatory(header),
                  NamesGuidance(header),
                  PlanHead(!NamesGuidance(header))};
  if (!CheckConversion(text, kPlanConversionLimit, inputs.ui)) return std::string(kResultConversionFailed);
  const bool written = AppendProjectColumns(build) && AppendOrganisationColumns(build) &&
                       AppendAdoptionAndYearColumns(build);
  if (!written) return std::string(kResultCheckFailed);
  AppendContentColumns(build);
  AppendClosingColumns(build);
  return build.statement;
}

}  // namespace tessaly
