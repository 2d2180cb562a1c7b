#include "form/plan_years.h"

#include "form/entry_values.h"
#include "form/form_labels.h"
#include "text/byte_text.h"

namespace tessaly {

std::string YearEntry::Year() const { return Trim(FirstBytes(text, 4)); }

YearEntry YearEntryOf(std::string_view line, UnfilledYear unfilled) {
  if (unfilled == UnfilledYear::kEmpty && IsNotFilled(line)) return {};
  return {Trim(line)};
}

YearEntry ReadCompletionEntry(TemplateText& text, UnfilledYear unfilled) {
  return YearEntryOf(text.LineAfter(Labels().completion), unfilled);
}

YearEntry ReadStartYearEntry(TemplateText& text, UnfilledYear unfilled) {
  return YearEntryOf(text.LineAfter(Labels().start_year), unfilled);
}

}  // namespace tessaly
