#include "form/form_fields.h"

#include <algorithm>
#include <stdexcept>

#include "form/document_kind.h"
#include "form/form_labels.h"
#include "text/byte_text.h"
#include "text/gbk.h"

namespace tessaly {
namespace {

constexpr KindSet kMandatoryOnly = KindBit(FormKind::kMandatory);
constexpr KindSet kWithBudget = KindBit(FormKind::kMandatory) | KindBit(FormKind::kRecommended);

// The same stop on every form.
std::array<std::string, 4> Everywhere(const std::string& stop) { return {stop, stop, stop, stop}; }

// By kind: 强制, 推荐, 指导, 样品.
std::array<std::string, 4> ByKind(std::string mandatory, std::string recommended, std::string guidance,
                                  std::string sample) {
  return {std::move(mandatory), std::move(recommended), std::move(guidance), std::move(sample)};
}

std::vector<FieldRow> MakeRows() {
  const FormLabels& l = Labels();  // short, for a table that reads as one
  using F = FormField;
  const std::string none;
  return {
      {F::kChineseName,
       l.chinese_name,
       Everywhere(l.project_name),
       false,
       1,
       false,
       {500, Gbk("项目名称（中文）过长，请重新输入")},
       "f_cname",
       "f_cname"},
      {F::kEnglishName,
       l.english_name,
       ByKind(l.drafting_or_revision, l.drafting_or_revision, l.adoption_start, l.research_start),
       false,
       1,
       false,
       {500, Gbk("项目名称（英文）过长，请重新输入"), kPlanKinds},
       "f_ename",
       "f_ename"},
      // Whichever way the page breaks "技术归口单位": without the whole label the form has
      // no unit entry. Its value ends at the drafting units of either layout.
      {F::kTechnicalUnit,
       l.technical_unit,
       Everywhere(l.drafting_units),
       false,
       1,
       true,
       {150, Gbk("技术归口单位名称过长，请重新输入")},
       "f_art_unit",
       "f_art_unit",
       l.sample_units},
      {F::kCommittee,
       l.committee,
       Everywhere(l.committee_end),
       true,
       1,
       false,
       {150, Gbk("技术委员会名称过长，请重新输入")}},
      {F::kDraftingUnits,
       l.drafting_units,
       Everywhere(l.department_required),
       false,
       1,
       false,
       {300, Gbk("起草单位过长，请重新输入")},
       "f_draft_unit"},
      {F::kAdoptedNumber,
       l.adopted_number,
       ByKind(l.consistency, l.consistency, l.consistency, none),
       false,
       1,
       false,
       {500, Gbk("采标号过长，请重新输入")},
       "f_intc"},
      {F::kAdoptedName,
       l.adopted_name,
       ByKind(l.category, l.fast_track, l.fast_track, none),
       false,
       1,
       false,
       {500, Gbk("采标中文名称过长，请重新输入"), kPlanKinds},
       "f_excu_id"},
      {F::kCompletion,
       l.completion,
       ByKind(l.purpose, l.legal_relation_start, l.legal_relation_start, l.legal_relation_start),
       false,
       1,
       false,
       {4, Gbk("完成年限名称过长，请重新输入")},
       "f_end_Year",
       "f_end_Year"},
      {F::kPurpose,
       l.purpose,
       Everywhere(l.scope),
       false,
       1,
       false,
       {4000, Gbk("目的、意义过长，请重新输入")},
       "f_orderc",
       "f_orderc"},
      {F::kScope,
       l.scope,
       ByKind(l.main_mandatory, l.situation_start, l.situation_start, l.situation_start),
       false,
       2,
       false,
       {4000, Gbk("范围和主要技术内容过长，请重新输入")},
       "f_bound",
       "f_bound"},
      {F::kMainMandatory,
       l.main_mandatory,
       ByKind(l.mandatory_reasons, none, none, none),
       false,
       2,
       false,
       {4000, Gbk("主要强制的内容过长，请重新输入"), kMandatoryOnly},
       "f_excu_cont"},
      {F::kMandatoryReasons,
       l.mandatory_reasons,
       ByKind(l.legal_relation_start, none, none, none),
       false,
       1,
       false,
       {4000, Gbk("强制的理由过长，请重新输入"), kMandatoryOnly},
       "f_excu_show"},
      {F::kLegalRelation,
       l.legal_relation_start,
       ByKind(l.products, l.purpose, l.purpose, l.purpose),
       false,
       3,
       false,
       {4000, Gbk("与有关法律法规和强制性标准的关系过长，请重新输入"), kMandatoryOnly},
       "f_legal_syst"},
      {F::kProducts,
       l.product_list,
       ByKind(l.situation_start, none, none, none),
       false,
       1,
       false,
       {4000, Gbk("标准所涉及的产品清单过长，请重新输入"), kMandatoryOnly},
       "f_std_prod"},
      {F::kSituation,
       l.situation,
       ByKind(l.budget, l.budget, l.remarks, l.remarks),
       false,
       2,
       false,
       {4000, Gbk("国内外情况简要说明过长，请重新输入")},
       "f_conci",
       "f_conci"},
      {F::kBudget,
       l.budget,
       ByKind(l.remarks, l.remarks, none, none),
       false,
       2,
       false,
       {2000, Gbk("项目成本预算过长，请重新输入"), kWithBudget},
       "f_item_budget"},
      {F::kRemarks,
       l.remarks,
       Everywhere(l.remarks_end),
       false,
       1,
       false,
       {1000, Gbk("备注过长，请重新输入")},
       "f_remark",
       "f_remark"},
      // Fields without a length limit.
      {F::kCategory, l.category, ByKind(l.ics, l.ics, l.ics, none), false, 1, false, {}, "f_type_sign", {}, {}, true},
      {F::kDraftingOrRevision,
       l.drafting_or_revision,
       ByKind(l.revised_standards, l.revised_standards, none, none),
       false,
       1,
       false,
       {},
       "f_forml_code"},
      {F::kResearchOrCopy,
       l.research_or_copy,
       ByKind(none, none, none, l.copied_number),
       false,
       1,
       false,
       {},
       {},
       "f_devel_code"},
      {F::kCopiedNumber,
       l.copied_number,
       ByKind(none, none, none, l.foreign_sample_start),
       false,
       1,
       false,
       {},
       {},
       "f_devel_sample"},
      {F::kForeignSample,
       l.foreign_sample,
       ByKind(none, none, none, l.sample_class_start),
       false,
       1,
       false,
       {},
       {},
       "f_intc_name"},
      {F::kSampleClass,
       l.sample_class,
       ByKind(none, none, none, l.committee),
       false,
       1,
       false,
       {},
       {},
       "f_sample_type_id",
       {},
       true},
      {F::kAdoption,
       l.adoption,
       ByKind(l.adopted_number, l.adopted_number, l.adopted_number, none),
       false,
       1,
       false,
       {},
       "f_intc_name"},
      {F::kConsistency,
       l.consistency,
       ByKind(l.adopted_name, l.adopted_name, l.adopted_name, none),
       false,
       1,
       false,
       {},
       "f_adopt_flag"},
      {F::kFastTrack,
       l.fast_track,
       ByKind(none, l.fast_track_code, l.fast_track_code, none),
       false,
       1,
       false,
       {},
       "f_ftp_sign",
       {},
       {},
       true},
      {F::kFastTrackCode,
       l.fast_track_code,
       ByKind(none, l.category, l.category, none),
       false,
       1,
       false,
       {},
       "f_ftp_id",
       {},
       {},
       true},
      {F::kTcSc, l.tc_sc, Everywhere(l.technical_unit), false, 1, false, {}, "f_tc", "f_tc"},
      {F::kDepartment, l.department, Everywhere(l.start_year), false, 1, false, {}, "f_branch", "f_branch"},
      {F::kSampleUnits,
       l.sample_units,
       ByKind(none, none, none, l.department),
       false,
       1,
       false,
       {},
       {},
       "f_draft_unit"},
      {F::kRevisedStandards,
       l.revised_standards,
       ByKind(l.adoption_start, l.adoption_start, l.adoption_start, none),
       false,
       1,
       false,
       {}},
      {F::kIcs, l.ics, Everywhere(l.committee_start), false, 1, false, {}},
      {F::kStartYear, l.start_year, Everywhere(l.completion), false, 1, false, {}},
  };
}

// How many lines, from the current one, join into the printed label; 0 when they do
// not complete it.
std::size_t LabelLineCount(const TemplateText& text, const std::string& printed) {
  const std::vector<std::string>& lines = text.Lines();
  if (text.LinesRead() == 0) return 0;
  const std::size_t first = text.LinesRead() - 1;
  std::string joined;
  for (std::size_t line = first; line < lines.size() && !lines[line].empty(); ++line) {
    joined += lines[line];
    if (!Contains(printed, joined)) return 0;
    if (printed.ends_with(joined)) return line - first + 1;
  }
  return 0;
}

bool EndsValue(const FieldRow& row, std::string_view line, const std::string& stop) {
  if (row.stop_is_whole_line) return line == stop;
  return Contains(line, stop) || (!row.also_stop.empty() && Contains(line, row.also_stop));
}

// As CollectUntil: the lines up to the one that ends the value, the text's last line
// only for an entry of one line.
std::string CollectValue(TemplateText& text, const FieldRow& row, const std::string& stop) {
  std::string value;
  while (!EndsValue(row, text.Current(), stop)) {
    if (text.Exhausted()) {
      if (row.one_line_entry) value += text.Current();
      break;
    }
    value += text.Current();
    text.NextLine();
  }
  return value;
}

}  // namespace

const std::vector<FieldRow>& FieldRows() {
  static const std::vector<FieldRow> rows = MakeRows();
  return rows;
}

const FieldRow& RowOf(FormField field) {
  const auto& rows = FieldRows();
  const auto row = std::find_if(rows.begin(), rows.end(), [&](const FieldRow& r) { return r.field == field; });
  if (row == rows.end()) throw std::logic_error("a form field without its row");
  return *row;
}

FormKind KindRead(std::string_view header) {
  if (NamesMandatory(header)) return FormKind::kMandatory;
  if (NamesRecommended(header)) return FormKind::kRecommended;
  if (NamesGuidance(header)) return FormKind::kGuidance;
  return FormKind::kSample;
}

FieldText ReadFieldValue(TemplateText& text, FormField field, FormKind kind) {
  const FieldRow& row = RowOf(field);
  text.FindLabel(row.label);
  FieldText result;
  result.found = Contains(text.Current(), row.label);
  std::size_t label_lines = result.found ? LabelLineCount(text, FieldName(field)) : 0;
  if (label_lines == 0) {
    if (row.needs_whole_label) return {false, {}};
    label_lines = static_cast<std::size_t>(row.skip);
  }
  for (std::size_t i = 0; i < label_lines; ++i) text.NextLine();
  const std::string& stop = row.stop[static_cast<std::size_t>(kind)];
  result.value = CollectValue(text, row, stop);
  result.ended = EndsValue(row, text.Current(), stop);
  return result;
}

}  // namespace tessaly
