#include "form/printed_labels.h"

#include "form/form_labels.h"
#include "text/text_helpers.h"

namespace tessaly {
namespace {

// Which forms print a label.
enum Forms : unsigned {
  kMandatory = 1,
  kRecommended = 2,
  kGuidance = 4,
  kSample = 8,
  kPlan = kMandatory | kRecommended | kGuidance,
  kAll = kPlan | kSample,
};

struct Row {
  unsigned forms;
  PrintedLabel label;
};

// Every printed label in print order, with the forms that print it.
std::vector<Row> MakeRows() {
  const FormLabels& l = Labels();  // short, for a table that reads as one
  using F = FormField;
  return {
      {kAll, {F::kChineseName, {l.numbered_project_name, l.chinese_name}}},
      {kAll, {F::kEnglishName, {l.english_name_start, l.english_name}}},
      {kMandatory | kRecommended, {F::kDraftingOrRevision, {l.drafting_or_revision}}},
      {kMandatory | kRecommended, {F::kRevisedStandards, {l.revised_standards_label}}},
      {kSample, {F::kResearchOrCopy, {l.research_or_copy}}},
      {kSample, {F::kCopiedNumber, {l.copied_number_label}}},
      {kSample, {F::kForeignSample, {l.foreign_sample}}},
      {kSample, {F::kSampleClass, {l.sample_class}}},
      {kPlan, {F::kAdoption, {l.adoption}}},
      {kPlan, {F::kAdoptedNumber, {l.adopted_number}}},
      {kPlan, {F::kConsistency, {l.consistency}}},
      {kPlan, {F::kAdoptedName, {l.adopted_name}}},
      {kRecommended | kGuidance, {F::kFastTrack, {l.fast_track}}},
      {kRecommended | kGuidance, {F::kFastTrackCode, {l.fast_track_code}}},
      {kPlan, {F::kCategory, {l.category}}},
      {kPlan, {F::kIcs, {l.ics}}},
      {kAll, {F::kCommittee, {l.committee}}},
      {kAll, {F::kTcSc, {l.committee_end, l.tc_sc}}},
      // The plan statement finds the unit's label on one line, the sample statement
      // finds "单位" on the line after "技术归口".
      {kPlan, {F::kTechnicalUnit, {l.technical_unit_whole}}},
      {kSample, {F::kTechnicalUnit, {l.technical_unit, l.technical_unit_rest}}},
      {kPlan, {F::kDraftingUnits, {l.drafting_units}}},
      {kSample, {F::kSampleUnits, {l.sample_units_required}}},
      {kAll, {F::kDepartment, {l.department_required}}},
      {kAll, {F::kStartYear, {l.start_year}}},
      {kAll, {F::kCompletion, {l.completion}}},
      // 推荐, 指导 and 样品 print the legal relation here, 强制 after the mandatory reasons.
      {kRecommended | kGuidance | kSample,
       {F::kLegalRelation, {l.legal_relation, l.legal_relation_middle, l.legal_relation_rest}}},
      {kAll, {F::kPurpose, {l.purpose}}},
      {kAll, {F::kScope, {l.scope, l.scope_rest}}},
      {kMandatory,
       {F::kMainMandatory,
        {l.main_mandatory, l.main_mandatory_rest},
        {{l.main_mandatory_longer, l.main_mandatory_longer_rest}}}},
      {kMandatory, {F::kMandatoryReasons, {l.mandatory_reasons}}},
      {kMandatory, {F::kLegalRelation, {l.legal_relation, l.legal_relation_middle, l.legal_relation_rest}}},
      {kMandatory, {F::kProducts, {l.products, l.products_rest}}},
      {kAll, {F::kSituation, {l.situation, l.situation_rest}}},
      {kMandatory | kRecommended, {F::kBudget, {l.budget, l.budget_rest}}},
      {kAll, {F::kRemarks, {l.remarks}}},
  };
}

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = MakeRows();
  return rows;
}

std::vector<PrintedLabel> LabelsOf(unsigned form) {
  std::vector<PrintedLabel> labels;
  for (const Row& row : Rows()) {
    if (row.forms & form) labels.push_back(row.label);
  }
  return labels;
}

}  // namespace

std::string PrintedLabel::Text() const {
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

const std::vector<PrintedLabel>& PrintedLabels(FormKind kind) {
  static const std::vector<PrintedLabel> forms[] = {LabelsOf(kMandatory), LabelsOf(kRecommended), LabelsOf(kGuidance),
                                                    LabelsOf(kSample)};
  return forms[static_cast<int>(kind)];
}

std::optional<FormField> FieldOfLabelLine(std::string_view line) {
  for (const Row& row : Rows()) {
    if (row.label.lines.front() == line) return row.label.field;
  }
  return std::nullopt;
}

std::string FieldName(FormField field) {
  for (const Row& row : Rows()) {
    if (row.label.field == field) return row.label.Text();
  }
  return {};
}

bool IsLabelTail(std::string_view text) {
  if (text.empty()) return false;
  for (const Row& row : Rows()) {
    const std::string label = row.label.Text();
    // A tail begins on a character: the trail byte of a character is no tail.
    for (std::size_t start = 0; start < label.size(); start += CharLength(label, start)) {
      if (std::string_view(label).substr(start) == text) return true;
    }
  }
  return false;
}

}  // namespace tessaly
