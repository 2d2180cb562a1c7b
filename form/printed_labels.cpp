/*
 * Builds the ordered label list of each form kind and answers lookups on label text. LabelsOf
 * filters one shared print order, first by the kinds each place allows, then by whether the
 * field's row has a printing for the kind. PrintedLabels keeps the finished lists for the rest of
 * the run, while the lookups by text go through the field rows directly and so cover the printings
 * of every kind.
 */
#include "form/printed_labels.h"

#include "form/form_fields.h"
#include "text/text_helpers.h"

namespace tessaly {
namespace {

// A field at its place in the forms that print it there.
struct Place {
  FormField field;
  KindSet forms = kAllKinds;
};

// Every field in print order. The mandatory form prints the legal relation after the
// mandatory reasons, the other forms after the completion.
const std::vector<Place>& PrintOrder() {
  using F = FormField;
  constexpr KindSet kMandatory = KindBit(FormKind::kMandatory);
  // The legal relation is the one field listed twice, and its two kind sets do not overlap, so no
  // form gets it twice. The recognition in form/label_lines.cpp takes labels only at rising places
  // in the resulting list, so moving a row here changes which labels it can recognise.
  static const std::vector<Place> order = {
      {F::kChineseName},
      {F::kEnglishName},
      {F::kDraftingOrRevision},
      {F::kRevisedStandards},
      {F::kResearchOrCopy},
      {F::kCopiedNumber},
      {F::kForeignSample},
      {F::kSampleClass},
      {F::kAdoption},
      {F::kAdoptedNumber},
      {F::kConsistency},
      {F::kAdoptedName},
      {F::kFastTrack},
      {F::kFastTrackCode},
      {F::kCategory},
      {F::kIcs},
      {F::kCommittee},
      {F::kTcSc},
      {F::kTechnicalUnit},
      {F::kDraftingUnits},
      {F::kSampleUnits},
      {F::kDepartment},
      {F::kStartYear},
      {F::kCompletion},
      {F::kLegalRelation, kAllKinds & ~kMandatory},
      {F::kPurpose},
      {F::kScope},
      {F::kMainMandatory},
      {F::kMandatoryReasons},
      {F::kLegalRelation, kMandatory},
      {F::kProducts},
      {F::kSituation},
      {F::kBudget},
      {F::kRemarks},
  };
  return order;
}

PrintedLabel LabelOf(FormField field, const Printing& printing) { return {field, printing.lines, printing.also_read}; }

std::vector<PrintedLabel> LabelsOf(FormKind kind) {
  std::vector<PrintedLabel> labels;
  for (const Place& place : PrintOrder()) {
    if ((place.forms & KindBit(kind)) == 0) continue;
    const FieldRow& row = RowOf(place.field);
    // A null printing means the form of this kind does not print the field, which then takes no
    // place in the list.
    if (const Printing* printing = row.PrintingOn(kind)) labels.push_back(LabelOf(row.field, *printing));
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
  // The kind's integer value is the index below, so these lists must stand in the order of the
  // FormKind values. They are built once, on the first call, and references to them stay valid.
  static const std::vector<PrintedLabel> forms[] = {LabelsOf(FormKind::kMandatory), LabelsOf(FormKind::kRecommended),
                                                    LabelsOf(FormKind::kGuidance), LabelsOf(FormKind::kSample)};
  return forms[static_cast<int>(kind)];
}

std::optional<FormField> FieldOfLabelLine(std::string_view line) {
  for (const FieldRow& row : FieldRows()) {
    for (const Printing& printing : row.printed) {
      // Only the first line is compared, so where two labels begin with the same line the earlier
      // row wins. Each printing needs at least one line for front().
      if (printing.lines.front() == line) return row.field;
    }
  }
  return std::nullopt;
}

// The first printing names the field whatever the form's kind, so the order of a row's printings
// matters here.
std::string FieldName(FormField field) { return LabelOf(field, RowOf(field).printed.front()).Text(); }

bool IsLabelTail(std::string_view text) {
  if (text.empty()) return false;
  for (const FieldRow& row : FieldRows()) {
    for (const Printing& printing : row.printed) {
      // The lines are joined first, so a tail may run across their break: "要技术内容" is a tail of
      // "*范围和主要" / "技术内容".
      const std::string label = LabelOf(row.field, printing).Text();
      // A tail begins on a character: the trail byte of a character is no tail.
      for (std::size_t start = 0; start < label.size(); start += CharLength(label, start)) {
        if (std::string_view(label).substr(start) == text) return true;
      }
    }
  }
  return false;
}

}  // namespace tessaly
