#pragma once
// The plan years: the completion entry holds a year such as "2008年" or a period of
// years such as "3年"; the start-year entry holds a year.

#include <string>
#include <string_view>

#include "form/template_text.h"

namespace tessaly {

// What a reading makes of an entry that holds the not-filled mark.
enum class UnfilledYear {
  kAsWritten,  // the year checks: the mark is examined like any other text
  kEmpty,      // the length limit and the statement: the entry counts as empty
};

struct YearEntry {
  std::string text;  // the entry's line, trimmed

  bool IsYear() const { return text.size() == 6; }    // four digits and 年
  bool IsPeriod() const { return text.size() == 3; }  // one digit and 年
  // The year of a year entry: its first four bytes, trimmed.
  std::string Year() const;
};

YearEntry YearEntryOf(std::string_view line, UnfilledYear unfilled);

// The line after "*完成年限" (its value, where empty lines stand before it).
YearEntry ReadCompletionEntry(TemplateText& text, UnfilledYear unfilled);

// The line after "*计划起始年", searched from the start (its value, where empty lines
// stand before it).
YearEntry ReadStartYearEntry(TemplateText& text, UnfilledYear unfilled);

}  // namespace tessaly
