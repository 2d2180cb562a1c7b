#include "statements/committee.h"

#include "form/entry_values.h"
#include "form/form_fields.h"
#include "form/tc_sc_number.h"
#include "text/byte_text.h"
#include "text/text_helpers.h"

namespace tessaly {
namespace {

// The plan statement drops the TC number for a not-filled mark anywhere in the field;
// the sample statement only for one that begins within the first seven bytes.
bool DropsTcNumber(std::string_view field, Variant variant) {
  const std::size_t not_filled = field.find(kNotFilled);
  if (variant == Variant::kPlan) return not_filled != std::string_view::npos;
  return not_filled < 7;
}

}  // namespace

bool IsCommitteeNameFilled(std::string_view name) { return !IsNotFilled(name) && !Trim(name).empty(); }

TcScNumbers SplitTcScField(std::string_view field, Variant variant) {
  const TcScNumber number = ParseTcScNumber(field);
  TcScNumbers numbers{number.tc, number.sc};
  if (DropsTcNumber(field, variant)) numbers.tc.clear();
  if (variant == Variant::kSample && Contains(numbers.sc, "?")) numbers.sc.clear();
  return numbers;
}

// Every form ends the entry at the same label.
TcScNumbers SplitTcSc(TemplateText& text, Variant variant) {
  return SplitTcScField(UpperText(ReadFieldValue(text, FormField::kTcSc, FormKind::kMandatory).value), variant);
}

}  // namespace tessaly
