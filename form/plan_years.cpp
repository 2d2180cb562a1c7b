#include "form/plan_years.h"

#include "form/entry_values.h"
#include "form/form_fields.h"
#include "form/form_labels.h"
#include "text/byte_text.h"

namespace tessaly {

std::string YearEntry::Year() const { return Trim(FirstBytes(text, 4)); }

YearEntry YearEntryOf(std::string_view line, UnfilledYear unfilled) {
  if (unfilled == UnfilledYear::kEmpty && IsNotFilled(line)) return {};
  return {Trim(line)};
}

namespace {

// The line after the label, or the field's value where the user left empty lines
// before it and the label that ends it follows.
std::string EntryLine(TemplateText& text, FormField field, const std::string& label) {
  const FieldText value = ReadFieldValue(text, field, KindRead(text.Header()));
  if (value.ended && !Trim(value.value).empty()) return value.value;
  return text.LineAfter(label);
}

}  // namespace

YearEntry ReadCompletionEntry(TemplateText& text, UnfilledYear unfilled) {
  return YearEntryOf(EntryLine(text, FormField::kCompletion, Labels().completion), unfilled);
}

YearEntry ReadStartYearEntry(TemplateText& text, UnfilledYear unfilled) {
  return YearEntryOf(EntryLine(text, FormField::kStartYear, Labels().start_year), unfilled);
}

}  // namespace tessaly
