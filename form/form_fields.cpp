/*
 * Keeps the layout of the forms as a table of rows and reads values by walking a text with it. A
 * reading looks up its field's row, moves the text to the label, steps over the lines the label
 * takes and gathers lines until the stop for the form's kind. The text is shared, moving state: a
 * reading changes its position and leaves it where the value ended. The table is built once and
 * never changed afterwards, so rows are handed out by reference.
 */
#include "form/form_fields.h"

#include <algorithm>
#include <stdexcept>

#include "form/document_kind.h"
#include "form/form_labels.h"
#include "form/printed_labels.h"
#include "text/byte_text.h"
#include "text/gbk.h"

namespace tessaly {
namespace {

constexpr KindSet kMandatoryOnly = KindBit(FormKind::kMandatory);
constexpr KindSet kMandatoryOrRecommended = KindBit(FormKind::kMandatory) | KindBit(FormKind::kRecommended);
// A kind is one bit, 1 shifted by its place in FormKind: 推荐 is 2 and 指导 is 4, so this set is 6 and
// leaves out 强制 (1) and 样品 (8).
constexpr KindSet kWithFastTrack = KindBit(FormKind::kRecommended) | KindBit(FormKind::kGuidance);
constexpr KindSet kSampleOnly = KindBit(FormKind::kSample);

// The same stop on every form.
std::array<std::string, 4> Everywhere(const std::string& stop) { return {stop, stop, stop, stop}; }

// By kind: 强制, 推荐, 指导, 样品.
std::array<std::string, 4> ByKind(std::string mandatory, std::string recommended, std::string guidance,
                                  std::string sample) {
  // The places must follow the order of FormKind, because a reading picks its stop with the kind
  // cast to an index; 样品 is 3.
  return {std::move(mandatory), std::move(recommended), std::move(guidance), std::move(sample)};
}

// Designated initializers must keep the member order of FieldRow. A stop depends on what follows
// the value on that form, so moving a label on a form means revisiting the stops before it: 指导
// prints no "*制定或修订", and its English name therefore ends at "采用国际". The label searched for may be
// a later line of the printed one, as "(中文)" is below "*项目名称1". Limits count bytes, and a Chinese
// character takes two in GBK, so 500 bytes hold 250 of them.
std::vector<FieldRow> MakeRows() {
  const FormLabels& l = Labels();  // short, for a table that reads as one
  using F = FormField;
  const std::string none;
  // clang-format off
  return {
      {.field = F::kChineseName, .label = l.chinese_name,
       .printed = {{kAllKinds, {l.numbered_project_name, l.chinese_name}}}, .stop = Everywhere(l.project_name),
       .limit = {500, Gbk("项目名称（中文）过长，请重新输入")},
       .plan_column = "f_cname", .sample_column = "f_cname"},
      {.field = F::kEnglishName, .label = l.english_name,
       .printed = {{kAllKinds, {l.english_name_start, l.english_name}}},
       .stop = ByKind(l.drafting_or_revision, l.drafting_or_revision, l.adoption_start, l.research_start),
       .limit = {500, Gbk("项目名称（英文）过长，请重新输入"), kPlanKinds},
       .plan_column = "f_ename", .sample_column = "f_ename"},
      // Whichever way the page breaks "技术归口单位": without the whole label the form has
      // no unit entry. Its value ends at the drafting units of either layout.
      {.field = F::kTechnicalUnit, .label = l.technical_unit,
       .printed = {{kPlanKinds, {l.technical_unit_whole}}, {kSampleOnly, {l.technical_unit, l.technical_unit_rest}}},
       .stop = Everywhere(l.drafting_units),
       .needs_whole_label = true, .limit = {150, Gbk("技术归口单位名称过长，请重新输入")},
       .plan_column = "f_art_unit", .sample_column = "f_art_unit", .also_stop = l.sample_units},
      {.field = F::kCommittee, .label = l.committee,
       .printed = {{kAllKinds, {l.committee}}}, .stop = Everywhere(l.committee_end), .stop_is_whole_line = true,
       .limit = {150, Gbk("技术委员会名称过长，请重新输入")}},
      {.field = F::kDraftingUnits, .label = l.drafting_units,
       .printed = {{kPlanKinds, {l.drafting_units}}}, .stop = Everywhere(l.department_required),
       .limit = {300, Gbk("起草单位过长，请重新输入")}, .plan_column = "f_draft_unit"},
      {.field = F::kAdoptedNumber, .label = l.adopted_number,
       .printed = {{kPlanKinds, {l.adopted_number}}},
       .stop = ByKind(l.consistency, l.consistency, l.consistency, none),
       .limit = {500, Gbk("采标号过长，请重新输入")}, .plan_column = "f_intc"},
      {.field = F::kAdoptedName, .label = l.adopted_name,
       .printed = {{kPlanKinds, {l.adopted_name}}}, .stop = ByKind(l.category, l.fast_track, l.fast_track, none),
       .limit = {500, Gbk("采标中文名称过长，请重新输入"), kPlanKinds}, .plan_column = "f_excu_id"},
      {.field = F::kCompletion, .label = l.completion,
       .printed = {{kAllKinds, {l.completion}}},
       .stop = ByKind(l.purpose, l.legal_relation_start, l.legal_relation_start, l.legal_relation_start),
       .limit = {4, Gbk("完成年限名称过长，请重新输入")}, .plan_column = "f_end_Year", .sample_column = "f_end_Year"},
      {.field = F::kPurpose, .label = l.purpose,
       .printed = {{kAllKinds, {l.purpose}}}, .stop = Everywhere(l.scope),
       .limit = {4000, Gbk("目的、意义过长，请重新输入")}, .plan_column = "f_orderc", .sample_column = "f_orderc"},
      {.field = F::kScope, .label = l.scope,
       .printed = {{kAllKinds, {l.scope, l.scope_rest}}},
       .stop = ByKind(l.main_mandatory, l.situation_start, l.situation_start, l.situation_start), .skip = 2,
       .limit = {4000, Gbk("范围和主要技术内容过长，请重新输入")}, .plan_column = "f_bound", .sample_column = "f_bound"},
      {.field = F::kMainMandatory, .label = l.main_mandatory,
       .printed = {{kMandatoryOnly, {l.main_mandatory, l.main_mandatory_rest},
                    {{l.main_mandatory_longer, l.main_mandatory_longer_rest}}}},
       .stop = ByKind(l.mandatory_reasons, none, none, none),
       .skip = 2, .limit = {4000, Gbk("主要强制的内容过长，请重新输入"), kMandatoryOnly}, .plan_column = "f_excu_cont"},
      {.field = F::kMandatoryReasons, .label = l.mandatory_reasons,
       .printed = {{kMandatoryOnly, {l.mandatory_reasons}}},
       .stop = ByKind(l.legal_relation_start, none, none, none),
       .limit = {4000, Gbk("强制的理由过长，请重新输入"), kMandatoryOnly}, .plan_column = "f_excu_show"},
      {.field = F::kLegalRelation, .label = l.legal_relation_start,
       .printed = {{kAllKinds, {l.legal_relation, l.legal_relation_middle, l.legal_relation_rest}}},
       .stop = ByKind(l.products, l.purpose, l.purpose, l.purpose),
       .skip = 3, .limit = {4000, Gbk("与有关法律法规和强制性标准的关系过长，请重新输入"), kMandatoryOnly},
       .plan_column = "f_legal_syst"},
      {.field = F::kProducts, .label = l.product_list,
       .printed = {{kMandatoryOnly, {l.products, l.products_rest}}},
       .stop = ByKind(l.situation_start, none, none, none),
       .limit = {4000, Gbk("标准所涉及的产品清单过长，请重新输入"), kMandatoryOnly}, .plan_column = "f_std_prod"},
      {.field = F::kSituation, .label = l.situation,
       .printed = {{kAllKinds, {l.situation, l.situation_rest}}},
       .stop = ByKind(l.budget, l.budget, l.remarks, l.remarks), .skip = 2,
       .limit = {4000, Gbk("国内外情况简要说明过长，请重新输入")}, .plan_column = "f_conci", .sample_column = "f_conci"},
      {.field = F::kBudget, .label = l.budget,
       .printed = {{kMandatoryOrRecommended, {l.budget, l.budget_rest}}},
       .stop = ByKind(l.remarks, l.remarks, none, none), .skip = 2,
       .limit = {2000, Gbk("项目成本预算过长，请重新输入"), kMandatoryOrRecommended}, .plan_column = "f_item_budget"},
      {.field = F::kRemarks, .label = l.remarks,
       .printed = {{kAllKinds, {l.remarks}}}, .stop = Everywhere(l.remarks_end),
       .limit = {1000, Gbk("备注过长，请重新输入")}, .plan_column = "f_remark", .sample_column = "f_remark"},
      // Fields without a length limit.
      {.field = F::kCategory, .label = l.category,
       .printed = {{kPlanKinds, {l.category}}}, .stop = ByKind(l.ics, l.ics, l.ics, none),
       .plan_column = "f_type_sign", .one_line_entry = true},
      {.field = F::kDraftingOrRevision, .label = l.drafting_or_revision,
       .printed = {{kMandatoryOrRecommended, {l.drafting_or_revision}}},
       .stop = ByKind(l.revised_standards, l.revised_standards, none, none), .plan_column = "f_forml_code"},
      {.field = F::kResearchOrCopy, .label = l.research_or_copy,
       .printed = {{kSampleOnly, {l.research_or_copy}}}, .stop = ByKind(none, none, none, l.copied_number),
       .sample_column = "f_devel_code"},
      {.field = F::kCopiedNumber, .label = l.copied_number,
       .printed = {{kSampleOnly, {l.copied_number_label}}}, .stop = ByKind(none, none, none, l.foreign_sample_start),
       .sample_column = "f_devel_sample"},
      {.field = F::kForeignSample, .label = l.foreign_sample,
       .printed = {{kSampleOnly, {l.foreign_sample}}}, .stop = ByKind(none, none, none, l.sample_class_start),
       .sample_column = "f_intc_name"},
      {.field = F::kSampleClass, .label = l.sample_class,
       .printed = {{kSampleOnly, {l.sample_class}}}, .stop = ByKind(none, none, none, l.committee),
       .sample_column = "f_sample_type_id", .one_line_entry = true},
      {.field = F::kAdoption, .label = l.adoption,
       .printed = {{kPlanKinds, {l.adoption}}},
       .stop = ByKind(l.adopted_number, l.adopted_number, l.adopted_number, none),
       .plan_column = "f_intc_name"},
      {.field = F::kConsistency, .label = l.consistency,
       .printed = {{kPlanKinds, {l.consistency}}},
       .stop = ByKind(l.adopted_name, l.adopted_name, l.adopted_name, none),
       .plan_column = "f_adopt_flag"},
      {.field = F::kFastTrack, .label = l.fast_track,
       .printed = {{kWithFastTrack, {l.fast_track}}}, .stop = ByKind(none, l.fast_track_code, l.fast_track_code, none),
       .plan_column = "f_ftp_sign", .one_line_entry = true},
      {.field = F::kFastTrackCode, .label = l.fast_track_code,
       .printed = {{kWithFastTrack, {l.fast_track_code}}}, .stop = ByKind(none, l.category, l.category, none),
       .plan_column = "f_ftp_id", .one_line_entry = true},
      {.field = F::kTcSc, .label = l.tc_sc,
       .printed = {{kAllKinds, {l.committee_end, l.tc_sc}}},
       .stop = Everywhere(l.technical_unit), .plan_column = "f_tc",
       .sample_column = "f_tc"},
      {.field = F::kDepartment, .label = l.department,
       .printed = {{kAllKinds, {l.department_required}}}, .stop = Everywhere(l.start_year), .plan_column = "f_branch",
       .sample_column = "f_branch"},
      {.field = F::kSampleUnits, .label = l.sample_units,
       .printed = {{kSampleOnly, {l.sample_units_required}}}, .stop = ByKind(none, none, none, l.department),
       .sample_column = "f_draft_unit"},
      {.field = F::kRevisedStandards, .label = l.revised_standards,
       .printed = {{kMandatoryOrRecommended, {l.revised_standards_label}}},
       .stop = ByKind(l.adoption_start, l.adoption_start, l.adoption_start, none)},
      {.field = F::kIcs, .label = l.ics,
       .printed = {{kPlanKinds, {l.ics}}}, .stop = Everywhere(l.committee_start)},
      {.field = F::kStartYear, .label = l.start_year,
       .printed = {{kAllKinds, {l.start_year}}}, .stop = Everywhere(l.completion)},
  };
  // clang-format on
}

// How many lines, from the current one, join into the printed label; 0 when they do
// not complete it.
std::size_t LabelLineCount(const TemplateText& text, const std::string& printed) {
  // Counting starts at the line where the label was found, which need not be the label's first:
  // for "*项目名称1(中文)" found at "(中文)", that line alone completes the label and the count is 1.
  const std::vector<std::string>& lines = text.Lines();
  // Without this test the subtraction below would wrap around when no line has been read yet.
  if (text.LinesRead() == 0) return 0;
  const std::size_t first = text.LinesRead() - 1;
  std::string joined;
  // An empty line gives up the attempt. It also keeps `joined` from being empty at the tests
  // below, where ends_with would accept it as a completed label.
  for (std::size_t line = first; line < lines.size() && !lines[line].empty(); ++line) {
    joined += lines[line];
    // The lines so far must be an unbroken piece of the label. With the printed label
    // "*范围和主要技术内容", the line "*范围和主要" passes here but does not complete it; "技术内容" on the next
    // line does, and the count is 2. A line that also carries part of the value fails, and the
    // caller falls back to the row's skip.
    if (!Contains(printed, joined)) return 0;
    if (printed.ends_with(joined)) return line - first + 1;
  }
  return 0;
}

// Used both to stop the collecting and, afterwards, to tell whether the value was properly ended,
// so the two cannot disagree.
bool EndsValue(const FieldRow& row, std::string_view line, const std::string& stop) {
  // The committee's stop is "全国", which a committee's own name may contain; only a line that is
  // nothing else ends that value. The second stop is not consulted for such a row.
  if (row.stop_is_whole_line) return line == stop;
  // Most rows have no second stop, and the emptiness test keeps those from searching for an empty
  // text. The technical unit has one: it ends at "*起草单位" or at "研复制单位", whichever comes first.
  return Contains(line, stop) || (!row.also_stop.empty() && Contains(line, row.also_stop));
}

// As CollectUntil: the lines up to the one that ends the value, the text's last line
// only for an entry of one line.
void CollectValue(TemplateText& text, const FieldRow& row, const std::string& stop, FieldText& read) {
  // Keeps the joined value and the list of lines in step. Lines are joined with nothing between
  // them, so "A", an empty line and "B" give the value "AB" and the lines "A" and "B".
  const auto take = [&read](const std::string& line) {
    if (line.empty()) return;
    read.value += line;
    read.lines.push_back(line);
  };
  // The stop is tested before the end of the text, so a stop standing on the last line still ends
  // the value and is not taken into it.
  while (!EndsValue(row, text.Current(), stop)) {
    // Running out of text means the stop was not met. A longer entry then leaves the last line
    // out, while a choice or a code may have that line as its whole value.
    if (text.Exhausted()) {
      if (row.one_line_entry) take(text.Current());
      break;
    }
    take(text.Current());
    text.NextLine();
  }
}

}  // namespace

const std::vector<FieldRow>& FieldRows() {
  // Built on the first call, and Labels() likewise on its own, so neither depends on the order in
  // which static objects of different files are initialised. References to the rows stay valid
  // until the program ends.
  static const std::vector<FieldRow> rows = MakeRows();
  return rows;
}

const FieldRow& RowOf(FormField field) {
  const auto& rows = FieldRows();
  const auto row = std::find_if(rows.begin(), rows.end(), [&](const FieldRow& r) { return r.field == field; });
  // A FormField added without a row still compiles; it shows up only here, when the field is first
  // looked up.
  if (row == rows.end()) throw std::logic_error("a form field without its row");
  return *row;
}

// The result points into this row and lives no longer than it. The first printing whose set holds
// the kind wins: for the technical unit on 样品, kPlanKinds (7) has no bit in common with 8, so the
// second printing is returned.
const Printing* FieldRow::PrintingOn(FormKind kind) const {
  const auto on_kind = std::find_if(printed.begin(), printed.end(),
                                    [kind](const Printing& printing) { return (printing.forms & KindBit(kind)) != 0; });
  return on_kind == printed.end() ? nullptr : &*on_kind;
}

FormKind KindRead(std::string_view header) {
  // The order of the tests is the precedence: a header naming two kinds is read as the one tested
  // first. As 样品 is what remains, the result does not tell a sample header from one that names no
  // kind.
  if (NamesMandatory(header)) return FormKind::kMandatory;
  if (NamesRecommended(header)) return FormKind::kRecommended;
  if (NamesGuidance(header)) return FormKind::kGuidance;
  return FormKind::kSample;
}

FieldText ReadFieldValue(TemplateText& text, FormField field, FormKind kind) {
  const FieldRow& row = RowOf(field);
  text.FindLabel(row.label);
  FieldText result;
  // The line where the search stopped is tested again, since only this tells a label that was
  // reached from one that is not in the text.
  result.found = Contains(text.Current(), row.label);
  std::size_t label_lines = result.found ? LabelLineCount(text, FieldName(field)) : 0;
  // Zero covers two cases: no label, or a label whose lines do not join into the printed one. A
  // row that needs the whole label returns an empty result for both, with `found` false even if
  // part of the label was there.
  if (label_lines == 0) {
    if (row.needs_whole_label) return {};
    // The row's fixed count stands in, such as 3 for the legal relation, whose label is expected
    // on three lines. This path also runs when the label was not found, so `found` has to be
    // consulted to tell a missing entry from an empty one.
    label_lines = static_cast<std::size_t>(row.skip);
  }
  // The count includes the label's current line, so a label of 2 lines takes two steps and the
  // text then stands on the first line after it.
  for (std::size_t i = 0; i < label_lines; ++i) text.NextLine();
  const std::string& stop = row.stop[static_cast<std::size_t>(kind)];
  CollectValue(text, row, stop, result);
  // The collecting also stops when the text runs out; the line it stopped on then holds no stop,
  // and `ended` becomes false.
  result.ended = EndsValue(row, text.Current(), stop);
  return result;
}

FieldText ReadFieldWherePrinted(TemplateText& text, FormField field, FormKind kind) {
  const auto& stops = RowOf(field).stop;
  // The stop decides here, not the printing: the ICS row has a stop for 样品 as well, so that kind
  // is kept although its printing covers the plan forms only.
  if (stops[static_cast<std::size_t>(kind)].empty()) {
    const auto printing = std::find_if(stops.begin(), stops.end(), [](const std::string& s) { return !s.empty(); });
    // The position in the array is the kind's number. For the fast track on 强制, place 0 is empty
    // and place 1 is the first filled, so the field is read as on 推荐, up to "快速程序代码".
    if (printing != stops.end()) kind = static_cast<FormKind>(printing - stops.begin());
  }
  return ReadFieldValue(text, field, kind);
}

// Empty lines were never stored, so this is the first line with content, even when blank lines
// follow the label.
std::string FieldText::FirstLine() const { return lines.empty() ? std::string() : lines.front(); }

std::string FieldText::TickedLine(std::initializer_list<std::string_view> options) const {
  // Lines are the outer loop, so the earliest ticked line wins whatever the order of the options.
  // For "0 制定" followed by "1 修订", the first line lacks "1 制定" and the second is returned. The
  // caller gets the whole line, not the option that matched.
  for (const std::string& line : lines) {
    for (std::string_view option : options) {
      if (IsTicked(line, option)) return line;
    }
  }
  return {};
}

}  // namespace tessaly
