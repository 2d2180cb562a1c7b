#include "statements/end_year.h"

#include "text/byte_text.h"

namespace tessaly {
namespace {

// Both values are taken from the trimmed entries: a blank in front of an entry must
// not shift the year's digits.
EndYear YearAfterPeriod(const YearEntry& period, const YearEntry& start) {
  const std::string start_year = start.Year();
  if (start_year.size() != 4 || !IsAllDigits(start_year)) {
    return {"", RefusalReason::kStartYearNotNumber};
  }
  const char years = period.text[0];
  if (!IsDigit(years)) return {"", RefusalReason::kPeriodNotNumber};
  return {std::to_string(std::stoi(start_year) - 1 + (years - '0'))};
}

}  // namespace

EndYear EndYearFrom(const YearEntry& completion, const YearEntry& start) {
  if (completion.IsYear()) return {completion.Year()};
  if (completion.IsPeriod()) return YearAfterPeriod(completion, start);
  return {completion.text};
}

EndYear ReadEndYear(TemplateText& text, const YearEntry& start) {
  return EndYearFrom(ReadCompletionEntry(text, UnfilledYear::kEmpty), start);
}

}  // namespace tessaly
