#include "statements/plan_statement.h"

#include <utility>
#include <variant>

#include "form/department_entry.h"
#include "form/document_kind.h"
#include "form/entry_values.h"
#include "form/field_reading.h"
#include "form/form_labels.h"
#include "form/ics_entry.h"
#include "form/plan_years.h"
#include "form/submission_list.h"
#include "statements/committee.h"
#include "statements/conversion_check.h"
#include "statements/department_code.h"
#include "statements/end_year.h"
#include "statements/plan_groups.h"
#include "statements/statement_text.h"
#include "statements/technical_unit.h"
#include "text/byte_text.h"
#include "text/gbk.h"
#include "text/text_helpers.h"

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
  std::vector<FieldValue>& read;
  std::string_view text_file_name;
  bool mandatory;  // 强制
  bool guidance;   // 指导: no budget column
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
  // A value of the 强制 form only; the other forms leave the column empty.
  void AppendMandatory(FormField field, const std::string& label, const std::string& stop, int skip = 1) {
    if (mandatory) {
      Append(field, Read(label, stop, skip));
    } else {
      Append("");
    }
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
  const FormLabels& labels = Labels();
  std::string line = build.text.LineAfter(labels.drafting_or_revision);
  if (!IsTicked(line, labels.drafting) && !IsTicked(line, labels.revision)) {
    build.text.NextLine();
    line = build.text.Current();
  }
  if (IsTicked(line, labels.revision)) return "X";
  if (IsTicked(line, labels.drafting)) return "Z";
  return "";
}

bool AppendGroup(PlanBuild& build, const PlanGroup& group, const char* entry) {
  if (!group.rejected.empty()) {
    return build.Refuse(Refusal{Gbk(entry) + group.rejected + Gbk(" 输入错误:含有不能写入语句的字符;")});
  }
  build.statement += group.text;
  return true;
}

// Rule D: the adopted international standard's number.
std::string AdoptedStandardNumber(PlanBuild& build) {
  const FormLabels& labels = Labels();
  std::string source = Trim(build.Read(labels.adoption, labels.adopted_number));
  if (source == labels.itu || source == labels.iso_recognised || source == labels.advanced_foreign) {
    return EmptyWhenNotFilled(Trim(build.Read(labels.adopted_number, labels.consistency)));
  }
  if (source == labels.not_chosen || source == labels.nothing_adopted) return "";
  // The text is normalised already: another normalisation would only double its
  // quotes a second time and store two where the document has one.
  return EmptyWhenNotFilled(Trim(UpperText(build.text.LineAfter(labels.adopted_number))));
}

// Rule E: the degree of correspondence; the last ticked option wins.
std::string AdoptionDegree(PlanBuild& build) {
  const FormLabels& labels = Labels();
  const std::string* const options[] = {&labels.identical, &labels.modified, &labels.not_equivalent};
  const auto ticked = [&](const std::string& line) {
    for (const std::string* option : options) {
      if (IsTicked(line, *option)) return true;
    }
    return false;
  };
  build.text.LineAfter(labels.consistency);
  for (int i = 0; i < 2 && !ticked(build.text.Current()); ++i) build.text.NextLine();
  std::string degree;
  for (const std::string* option : options) {
    if (IsTicked(build.text.Current(), *option)) degree = *option;
  }
  return degree;
}

std::string AdoptionSource(PlanBuild& build) {
  const FormLabels& labels = Labels();
  std::string source = Trim(build.Read(labels.adoption, labels.adopted_number));
  if (IsNotFilled(source)) return "";
  if (source == labels.not_chosen) return labels.nothing_adopted;
  return source;
}

// Rule F: the fast-track flag and code.
void AppendFastTrack(PlanBuild& build) {
  const FormLabels& labels = Labels();
  if (build.mandatory) {
    build.Append("");
    build.Append("");
    return;
  }
  const bool fast_track = IsTicked(build.text.LineAfter(labels.fast_track), labels.fast_track_option);
  build.Append(fast_track ? "1" : "0");
  build.Append(fast_track ? EmptyWhenNotFilled(build.text.LineAfter(labels.fast_track_code)) : "");
}

// Rule G: every listed document named like the proposal's draft, by its list number.
std::string AttachmentMarkers(const PlanBuild& build) {
  std::string markers;
  const std::string_view name = build.text_file_name;
  if (name.size() < kTemplateNameSuffix) return markers;
  const std::string_view stem = name.substr(0, name.size() - kTemplateNameSuffix);
  const auto& items = build.inputs.submission_items;
  for (std::size_t number = 0; number < items.size(); ++number) {
    const std::string item_name = FileNameOf(items[number]);
    if (item_name.size() >= kDraftNameSuffix &&
        std::string_view(item_name).substr(0, item_name.size() - kDraftNameSuffix) == stem) {
      markers += "'~~draft" + std::to_string(number) + ".doc~~'";
    }
  }
  return markers;
}

// Columns f_cname to f_forml_code and the two groups; false when a group is refused.
bool AppendProjectColumns(PlanBuild& build) {
  const FormLabels& labels = Labels();
  AppendMarkedValue(build.statement, kNameMark,
                    build.Note(FormField::kChineseName, build.Read(labels.chinese_name, labels.project_name)));
  build.Append(FormField::kEnglishName,
               build.Read(labels.english_name, build.guidance ? labels.adoption_start : labels.drafting_or_revision));
  build.Append(KindCode(build.text.Header()));
  build.Append(FormField::kCategory, build.text.LineAfter(labels.category));
  const std::string drafting = build.Note(FormField::kDraftingOrRevision, DraftingOrRevision(build), true);
  build.Append(drafting);
  if (drafting == "X" && !AppendGroup(build, RevisedStandardGroup(ReadRevisedStandards(build.text)), "被修订标准号:")) {
    return false;
  }
  return AppendGroup(build, IcsGroup(ReadIcsEntry(build.text, UntouchedEntry::kAsWritten)), "ics分类号:");
}

// Columns f_branch to f_draft_unit; false when the department list is missing.
bool AppendOrganisationColumns(PlanBuild& build) {
  const FormLabels& labels = Labels();
  const DepartmentEntry department = ReadDepartmentEntry(build.text);
  build.Note(FormField::kDepartment, department.text);
  const auto code = LookupDepartmentCode(department, Variant::kPlan, build.inputs.department_list);
  if (const auto* missing = std::get_if<MissingDepartmentList>(&code)) return build.Refuse(*missing);
  AppendMarkedValue(build.statement, kDepartmentMark, std::get<std::string>(code));
  build.Append("");
  const std::string committee = build.Note(FormField::kCommittee, ReadCommitteeName(build.text));
  const TcScNumbers numbers = IsCommitteeNameFilled(committee) ? SplitTcSc(build.text, Variant::kPlan) : TcScNumbers{};
  build.Append(FormField::kTcSc, numbers.tc);
  build.Append(numbers.sc);
  build.Append(FormField::kTechnicalUnit, ReadTechnicalUnit(build.text, Variant::kPlan));
  build.Append(FormField::kDraftingUnits, build.Read(labels.drafting_units, labels.department_required));
  return true;
}

// Columns f_intc to f_end_Year; false when the end year cannot be given.
bool AppendAdoptionAndYearColumns(PlanBuild& build) {
  build.Append(AdoptedStandardNumber(build));
  build.Append(AdoptionDegree(build));
  build.Append(AdoptionSource(build));
  AppendFastTrack(build);
  build.Append(kStartYearPlaceholder);
  const YearEntry start = ReadStartYearEntry(build.text, UnfilledYear::kEmpty);
  const EndYear end_year = ReadEndYear(build.text, start);
  if (!end_year.problem.empty()) return build.Refuse(Refusal{end_year.problem});
  build.Append(FormField::kCompletion, end_year.year);
  return true;
}

void AppendContentColumns(PlanBuild& build) {
  const FormLabels& labels = Labels();
  build.Append(FormField::kPurpose, build.Read(labels.purpose, labels.scope));
  build.Append(FormField::kScope,
               build.Read(labels.scope, build.mandatory ? labels.main_mandatory : labels.situation_start, 2));
  build.AppendMandatory(FormField::kMainMandatory, labels.main_mandatory, labels.mandatory_reasons, 2);
  build.Append(build.Read(labels.adopted_name, build.mandatory ? labels.category : labels.fast_track));
  build.AppendMandatory(FormField::kMandatoryReasons, labels.mandatory_reasons, labels.legal_relation_start);
  build.AppendMandatory(FormField::kLegalRelation, labels.legal_relation_start, labels.products, 3);
  build.AppendMandatory(FormField::kProducts, labels.product_list_end, labels.situation_start);
  build.Append(FormField::kSituation, build.Read(labels.situation, build.guidance ? labels.remarks : labels.budget, 2));
  // The budget label takes two lines ("项目成本预算" / "(万元)"), as the length check reads it.
  if (!build.guidance) build.Append(build.Read(labels.budget, labels.remarks, 2));
  std::string remark = build.Read(labels.remarks, labels.remarks_end);
  if (Contains(remark, kShortNotFilled)) remark.clear();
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

AnalysisResult BuildPlanSql(TemplateText& text, std::string_view text_file_name, const StatementInputs& inputs,
                            std::vector<FieldValue>& read) {
  const std::string& header = text.Header();
  PlanBuild build{text,
                  inputs,
                  read,
                  text_file_name,
                  NamesMandatory(header),
                  NamesGuidance(header),
                  PlanHead(!NamesGuidance(header)),
                  {}};
  if (!ConversionComplete(text, kPlanConversionLimit))
    return AnalysisResult::Without(AnalysisOutcome::kConversionError);
  const bool written =
      AppendProjectColumns(build) && AppendOrganisationColumns(build) && AppendAdoptionAndYearColumns(build);
  if (!written) return AnalysisResult::Without(AnalysisOutcome::kStatementRefused, {std::move(build.refusal)});
  AppendContentColumns(build);
  AppendClosingColumns(build);
  return AnalysisResult::Statement(std::move(build.statement));
}

}  // namespace tessaly
