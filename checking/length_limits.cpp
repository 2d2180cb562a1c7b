#include "checking/rules.h"
#include "form/committee_name.h"
#include "form/entry_values.h"
#include "form/form_fields.h"
#include "form/form_labels.h"
#include "form/plan_years.h"
#include "text/byte_text.h"

namespace tessaly {
namespace {

// A limit only ever reports; it never shortens the value.
void ReportIfTooLong(RuleContext& context, const std::string& value, const LengthLimit& limit) {
  if (value.size() > limit.bytes) context.log.AddCheckMessage(limit.too_long + ";");
}

void CheckFieldLength(RuleContext& context, const FieldRow& row) {
  ReportIfTooLong(context, ReadFieldValue(context.text, row.field, context.kind).value, row.limit);
}

// The committee's name is measured only when the unit is left unfilled. Both are
// measured on every form that has a unit entry, however its label is broken.
void CheckTechnicalUnitAndCommittee(RuleContext& context) {
  const FormKind kind = IsSampleKind(context) ? FormKind::kSample : context.kind;
  const FieldText unit = ReadFieldValue(context.text, FormField::kTechnicalUnit, kind);
  if (!unit.found) return;
  ReportIfTooLong(context, unit.value, RowOf(FormField::kTechnicalUnit).limit);
  const std::string trimmed = Trim(unit.value);
  if (!trimmed.empty() && !IsNotFilled(trimmed)) return;
  ReportIfTooLong(context, EmptyWhenNotFilled(ReadCommitteeName(context.text)), RowOf(FormField::kCommittee).limit);
}

// What stands under the adopted number depends on the adoption choice.
void CheckAdoptedNumber(RuleContext& context) {
  const FormLabels& labels = Labels();
  TemplateText& text = context.text;
  const std::string choice = Trim(text.ReadField(labels.adoption, labels.adopted_number, 1));
  std::string value;
  if (choice == labels.itu || choice == labels.iso_recognised || choice == labels.advanced_foreign) {
    value = EmptyWhenNotFilled(Trim(text.ReadField(labels.adopted_number, labels.consistency, 1)));
  } else if (choice != labels.not_chosen && choice != labels.nothing_adopted) {
    value = EmptyWhenNotFilled(Trim(text.LineAfter(labels.adopted_number)));
  }
  ReportIfTooLong(context, value, RowOf(FormField::kAdoptedNumber).limit);
}

// A year (2008年, 6 bytes) or a period (3年, 3 bytes) is never too long; its form is
// a matter of the plan-year rules.
void CheckCompletionField(RuleContext& context) {
  const YearEntry completion = ReadCompletionEntry(context.text, UnfilledYear::kEmpty);
  if (completion.IsYear() || completion.IsPeriod()) return;
  ReportIfTooLong(context, completion.text, RowOf(FormField::kCompletion).limit);
}

void CheckRemarks(RuleContext& context) {
  std::string value = ReadFieldValue(context.text, FormField::kRemarks, context.kind).value;
  // The remarks entry of the form holds a shorter not-filled mark.
  if (Contains(value, kShortNotFilled)) value.clear();
  ReportIfTooLong(context, value, RowOf(FormField::kRemarks).limit);
}

void CheckLimitOf(RuleContext& context, const FieldRow& row) {
  switch (row.field) {
    case FormField::kTechnicalUnit:
      return CheckTechnicalUnitAndCommittee(context);
    case FormField::kCommittee:
      return;  // with the unit
    case FormField::kAdoptedNumber:
      return CheckAdoptedNumber(context);
    case FormField::kCompletion:
      return CheckCompletionField(context);
    case FormField::kRemarks:
      return CheckRemarks(context);
    case FormField::kScope:
      // A header naming no kind gives the scope no stop label.
      if (NamesAnyKind(context.header)) CheckFieldLength(context, row);
      return;
    default:
      return CheckFieldLength(context, row);
  }
}

}  // namespace

// In the order of the field table.
void CheckLengthLimits(RuleContext& context) {
  for (const FieldRow& row : FieldRows()) {
    if (row.limit.bytes > 0 && (row.limit.measured & KindBit(context.kind)) != 0) CheckLimitOf(context, row);
  }
}

}  // namespace tessaly
